#pragma once

#include <QString>

namespace orvanta::app {

// Texts and the service's result line for one Windows location lookup: an error word ("" when
// a position came) and, with a position, latitude and longitude in degrees and the horizontal
// accuracy in metres.
namespace location_texts {

inline constexpr char kDisabled[] = "location_disabled";
inline constexpr char kPermissionRequired[] = "permission_required";
inline constexpr char kTimeout[] = "location_timeout";
inline constexpr char kUnavailable[] = "location_unavailable";

// Accuracies above this are reported as this, so the result line stays within the service's
// field length whatever the provider says; an unknown (NaN or negative) accuracy counts as it.
inline constexpr double kMaximumAccuracyMeters = 20000000.0;
double cappedAccuracy(double accuracyMeters);

// The input line of `--location-result`: "lat\tlon\tacc" with 6, 6 and 1 decimals in the
// C locale, or the error word alone.
QString resultLine(const QString& errorWord, double latitude, double longitude,
                   double accuracyMeters, bool hasPosition);

// "Location received · 48.12346, 11.50000 (accuracy 13 m)".
QString receivedMessage(double latitude, double longitude, double accuracyMeters);

// The message for a lookup that gave no position, chosen by its error word.
QString noPositionMessage(const QString& errorWord);

// What the location-request window shows when the run is over.
QString requestOutcome(const QString& errorWord, bool hasPosition, bool delivered);

}  // namespace location_texts
}  // namespace orvanta::app
