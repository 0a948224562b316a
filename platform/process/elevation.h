#pragma once

#include <string>
#include <vector>

namespace orvanta::platform {

enum class ElevationOutcome {
  kExited,    // the elevated program ran; exit_code is its code
  kDeclined,  // the prompt was dismissed, or authentication or authorization failed
  kFailed,    // the elevator could not be started or did not end normally
};

struct ElevationResult {
  ElevationOutcome outcome = ElevationOutcome::kFailed;
  int exit_code = 0;
};

// Runs `program` as root through the elevator (ORVANTA_ELEVATOR, default "pkexec") and waits
// for it without limit.
ElevationResult RunElevated(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace orvanta::platform
