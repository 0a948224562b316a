#include "app/family/dashboard/device_controls/child_pin_check.h"

#include <QRegularExpression>

namespace orvanta::app {

ChildPinCheck ChildPinCheck::ofReply(const QString& reply) {
  static const QRegularExpression session(QStringLiteral("^session ([0-9a-f]{64})$"));
  if (reply == QLatin1String("wrong_pin")) return {Outcome::Accept, {}, {}};
  if (const QRegularExpressionMatch match = session.match(reply); match.hasMatch()) {
    return {Outcome::MatchesParentPin, QStringLiteral("Must be different from Parent PIN"),
            match.captured(1)};
  }
  if (reply == QLatin1String("pin_wait")) {
    return {Outcome::Refuse,
            QStringLiteral("Too many PIN attempts. Wait 30 seconds, then try again."),
            {}};
  }
  // No reply, another error word, or a reply that is neither: the comparison did not happen.
  return {Outcome::Refuse,
          QStringLiteral("Could not compare with the Parent PIN. Check the Windows service and "
                         "try again."),
          {}};
}

bool childPinLengthValid(const QString& trimmedPin) {
  return trimmedPin.size() >= 4 && trimmedPin.size() <= 20;
}

}  // namespace orvanta::app
