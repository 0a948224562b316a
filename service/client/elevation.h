#pragma once

namespace orvanta::service {

// Restarts this program elevated in a Set Parent PIN dialog mode (enroll mode for the current
// user) and waits for it: the dialog's exit code, 2 when the elevation was declined, 1 when it
// failed otherwise.
int RelaunchElevated(bool enroll);

}  // namespace orvanta::service
