#pragma once

#include "platform/ipc/event.h"

namespace orvanta::platform {

// Interrupt, terminate and hang-up only set `stop` from now on (each replaces the last event
// given); the event must stay alive while the handlers can run. False when they cannot be set.
bool SetEventOnStopSignals(const Event& stop);

// A reader that went away (the app, a browser) turns a write into a failed write instead of
// ending the process, so every mode reports it with its own exit code.
void IgnoreBrokenPipes();

}  // namespace orvanta::platform
