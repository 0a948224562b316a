// Registers the platform plug-ins with the engine, in their fixed order.
#pragma once

#include "platform/engine/engine.h"

namespace orvanta::host {

void RegisterPlugins(OrvantaEngine* engine);

}  // namespace orvanta::host
