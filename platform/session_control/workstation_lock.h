#pragma once

namespace orvanta::platform {

// Starts locking the login session this process belongs to: logind's lock request over the
// system bus, else `loginctl lock-session`. True when the lock was started.
bool LockWorkstation();

}  // namespace orvanta::platform
