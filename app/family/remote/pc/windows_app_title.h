#pragma once

#include <QString>
#include <optional>

#include "app/support/json.h"

namespace orvanta::app {

// The title of one app of a PC's status: a few known programs by name, else the display name
// (or title), else the program name ("App" when it has none).
QString windowsAppTitle(const Json& app);

// The longest program name the PC's service takes, in UTF-8 bytes.
inline constexpr int kRelayedAppNameBytes = 1020;

// Why an app name cannot go into a relayed command (it holds a control character, or is longer
// than the service takes), or none when it can.
std::optional<QString> relayedAppNameRefusal(const QString& name);

}  // namespace orvanta::app
