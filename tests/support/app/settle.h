// Lets a widget test's event loop finish what is already due before a check that something did
// not happen, instead of sleeping for a fixed time.
#pragma once

#include <functional>

namespace orvanta::testing {

// Runs posted events, deferred deletes and due timers, round after round, until `idle` holds
// (the scripted ports hold no reply), then a few rounds more for what the last reply set off;
// a test failure when `idle` never holds. Reads no clock: a timer not yet due does not fire.
void settle(const std::function<bool()>& idle = {});

}  // namespace orvanta::testing
