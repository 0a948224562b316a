#pragma once

#include <QString>

#include "app/support/json.h"

namespace orvanta::app {

// Whether the PC's reply confirms `command`: its "ok" is the literal true, and it is not a
// relay frame of another kind nor the answer to another command.
bool confirmsCommand(const Json& reply, const QString& command);

}  // namespace orvanta::app
