#pragma once

#include <chrono>

namespace orvanta::testing {

// A wait for real work (a PIN derivation, a program's start), stretched by the whole number in
// ORVANTA_TEST_TIME_FACTOR: scripts/test sets it for the instrumented build, whose code runs
// several times slower. Unset or not a number from 1 to 100: the wait as given.
std::chrono::milliseconds ScaledWait(std::chrono::milliseconds wait);

// How long a test waits for the reply to a request that derives a Parent PIN key: the client's
// own 2000 ms, scaled.
inline std::chrono::milliseconds PinReplyWait() {
  return ScaledWait(std::chrono::milliseconds(2000));
}

}  // namespace orvanta::testing
