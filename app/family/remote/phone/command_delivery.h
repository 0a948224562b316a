#pragma once

#include <QString>

namespace orvanta::app {

// How a command of the phone view left: over the view's connection, into the device store's
// pending-policy queue, or not at all because no connection to the relay could be made.
enum class CommandDelivery { kSent, kQueued, kNotDelivered };

// What the screens show for a command that could not go out.
inline QString notDeliveredText(const QString& phoneName) {
  return QStringLiteral("Not delivered: %1 is offline").arg(phoneName);
}

}  // namespace orvanta::app
