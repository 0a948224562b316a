#pragma once

namespace orvanta::service {

// The background service under the service manager; 1 when not started by it.
int RunServiceHost();

}  // namespace orvanta::service
