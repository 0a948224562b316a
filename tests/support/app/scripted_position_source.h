#pragma once

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <memory>
#include <optional>

#include "app/tracking/device_position.h"

namespace orvanta::testing {

// How the scripted position sources answer, and what they were asked.
struct PositionScript {
  std::optional<QGeoPositionInfo> fix;  // the answer to a request; none: it fails at once
  QGeoPositionInfo lastKnown;           // invalid: none known
  QGeoPositionInfoSource::PositioningMethods supported =
      QGeoPositionInfoSource::AllPositioningMethods;

  QGeoPositionInfoSource::PositioningMethods preferred =
      QGeoPositionInfoSource::NoPositioningMethods;  // of the last request
  int timeout = -1;                                  // of the last request, in ms
  int requests = 0;

  static QGeoPositionInfo at(double latitude, double longitude);
};

// Position sources that answer at once as `script` says; no source at all when it is none.
app::DevicePosition::SourceMaker scriptedPositions(std::shared_ptr<PositionScript> script);

}  // namespace orvanta::testing
