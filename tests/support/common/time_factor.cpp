/*
 * Multiplies test waits by a factor taken from the environment.
 */
#include "tests/support/common/time_factor.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace orvanta::testing {
namespace {

int TimeFactor() {
  const char* text = std::getenv("ORVANTA_TEST_TIME_FACTOR");
  if (text == nullptr) return 1;
  const std::string_view value(text);
  int factor = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), factor);
  // The whole text must be the number: "5x" stops before the x and counts as 1, as do "0" and
  // "101".
  if (error != std::errc() || end != value.data() + value.size() || factor < 1 || factor > 100)
    return 1;
  return factor;
}

}  // namespace

std::chrono::milliseconds ScaledWait(std::chrono::milliseconds wait) {
  // Read once, at the first call; later changes to the variable have no effect.
  static const int factor = TimeFactor();
  return wait * factor;
}

}  // namespace orvanta::testing
