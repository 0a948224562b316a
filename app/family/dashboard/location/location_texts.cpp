/*
 * Formats a location lookup for two readers: the tab-separated line for the service and the
 * sentences for the user. Both take their accuracy through cappedAccuracy(), so neither can
 * contain NaN or infinity.
 */
#include "app/family/dashboard/location/location_texts.h"

#include <cmath>

namespace orvanta::app::location_texts {

double cappedAccuracy(double accuracyMeters) {
  // The negated test also catches NaN.
  if (!(accuracyMeters >= 0.0) || accuracyMeters > kMaximumAccuracyMeters) {
    return kMaximumAccuracyMeters;
  }
  return accuracyMeters;
}

// For example 48.1234567, 11.5 and 12.54 become 48.123457, 11.500000 and 12.5, separated by tabs.
QString resultLine(const QString& errorWord, double latitude, double longitude,
                   double accuracyMeters, bool hasPosition) {
  if (!hasPosition) return errorWord;
  // QString::number always writes the C locale: "." and no grouping.
  return QString::number(latitude, 'f', 6) + QLatin1Char('\t') +
         QString::number(longitude, 'f', 6) + QLatin1Char('\t') +
         QString::number(cappedAccuracy(accuracyMeters), 'f', 1);
}

// Rounds the accuracy to whole metres, 12.5 to 13. Capping first matters because llround has no
// defined result for NaN or infinity.
QString receivedMessage(double latitude, double longitude, double accuracyMeters) {
  return QStringLiteral("Location received · ") + QString::number(latitude, 'f', 5) +
         QStringLiteral(", ") + QString::number(longitude, 'f', 5) + QStringLiteral(" (accuracy ") +
         QString::number(std::llround(cappedAccuracy(accuracyMeters))) + QStringLiteral(" m)");
}

QString noPositionMessage(const QString& errorWord) {
  if (errorWord == QLatin1String(kDisabled)) {
    return QStringLiteral("Turn on Location services in Windows Settings.");
  }
  if (errorWord == QLatin1String(kPermissionRequired)) {
    return QStringLiteral("Allow desktop apps to access location in Windows Settings.");
  }
  if (errorWord == QLatin1String(kTimeout)) {
    return QStringLiteral("Windows did not return a location in time.");
  }
  // Catches the unavailable word and every word not tested above, an empty one included.
  return QStringLiteral("Windows could not get the current location.");
}

// A missing position takes precedence: the lookup's error is shown whether or not the report was
// delivered.
QString requestOutcome(const QString& errorWord, bool hasPosition, bool delivered) {
  if (!hasPosition) return noPositionMessage(errorWord);
  return delivered ? QStringLiteral("Location shared with your linked parent.")
                   : QStringLiteral("The location request expired.");
}

}  // namespace orvanta::app::location_texts
