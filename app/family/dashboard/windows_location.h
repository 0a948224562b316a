#pragma once

#include <QString>

namespace orvanta::app {

// The outcome of one Windows location lookup: an error word ("" with a position) and the
// position in degrees and metres.
struct WindowsLocation {
  QString errorWord;
  bool hasPosition = false;
  double latitude = 0;
  double longitude = 0;
  double accuracyMeters = 0;
};

}  // namespace orvanta::app
