#pragma once

namespace orvanta::platform {

// Whether this process runs as a packaged app (a Flatpak sandbox or a Snap).
bool HasPackageIdentity();

}  // namespace orvanta::platform
