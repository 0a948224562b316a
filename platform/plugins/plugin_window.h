// The top-level window that hosts the engine's view, as the parent of the plug-ins' dialogs.
#pragma once

#include <QWidget>

#include "platform/engine/engine.h"

namespace orvanta::plugins {

QWidget* DialogParent(OrvantaPluginRegistrar* registrar);

}  // namespace orvanta::plugins
