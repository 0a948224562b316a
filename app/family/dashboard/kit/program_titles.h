// Titles of Windows programs whose own names say little.
#pragma once

#include <QString>
#include <optional>

namespace orvanta::app {

// The title shown for program `name` (any case), or none when its own name or display name
// should be shown.
std::optional<QString> knownProgramTitle(const QString& name);

}  // namespace orvanta::app
