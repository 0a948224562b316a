#include "platform/process/elevation.h"

#include <cstdlib>

#include "platform/process/child_process.h"

namespace orvanta::platform {
namespace {

// pkexec's own codes: 126 when the prompt was dismissed or not authorized, 127 when
// authentication failed; the elevated program's codes pass through unchanged otherwise.
constexpr int kElevatorDismissed = 126;
constexpr int kElevatorAuthenticationFailed = 127;

std::string Elevator() {
  const char* configured = std::getenv("ORVANTA_ELEVATOR");
  return configured != nullptr && configured[0] != '\0' ? configured : "pkexec";
}

}  // namespace

ElevationResult RunElevated(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> elevator_arguments;
  elevator_arguments.reserve(arguments.size() + 1);
  elevator_arguments.push_back(program);
  elevator_arguments.insert(elevator_arguments.end(), arguments.begin(), arguments.end());

  const std::optional<int> code = RunAndWait(Elevator(), elevator_arguments);
  if (!code) return {ElevationOutcome::kFailed, 0};
  if (*code == kElevatorDismissed || *code == kElevatorAuthenticationFailed) {
    return {ElevationOutcome::kDeclined, *code};
  }
  return {ElevationOutcome::kExited, *code};
}

}  // namespace orvanta::platform
