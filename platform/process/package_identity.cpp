#include "platform/process/package_identity.h"

#include <cstdlib>

#include "platform/fs/files.h"

namespace orvanta::platform {

bool HasPackageIdentity() {
  const char* snap = std::getenv("SNAP_NAME");
  if (snap != nullptr && snap[0] != '\0') return true;
  return StatPath("/.flatpak-info") == PathState::kExists;
}

}  // namespace orvanta::platform
