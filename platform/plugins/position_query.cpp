#include "platform/plugins/position_query.h"

#include <QGeoPositionInfoSource>
#include <memory>

namespace orvanta::plugins {

bool PositionServiceAvailable() {
  std::unique_ptr<QGeoPositionInfoSource> source(
      QGeoPositionInfoSource::createDefaultSource(nullptr));
  return source != nullptr;
}

void QueryCurrentPosition(const MethodCall& call, MethodChannel::Reply reply) {
  const Json timeLimit = Argument(call, "timeLimitMs");
  const int timeLimitMs = timeLimit.is_number_integer() ? timeLimit.get<int>() : 0;
  QGeoPositionInfoSource* source = QGeoPositionInfoSource::createDefaultSource(nullptr);
  if (!source) {
    reply(MethodResult::error("location_services_disabled", "No location service is available"));
    return;
  }
  source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
  auto answer = std::make_shared<MethodChannel::Reply>(std::move(reply));
  QObject::connect(
      source, &QGeoPositionInfoSource::positionUpdated, source,
      [source, answer](const QGeoPositionInfo& info) {
        const QGeoCoordinate coordinate = info.coordinate();
        const double accuracy = info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)
                                    ? info.attribute(QGeoPositionInfo::HorizontalAccuracy)
                                    : 0.0;
        (*answer)(MethodResult::success({{"latitude", coordinate.latitude()},
                                         {"longitude", coordinate.longitude()},
                                         {"accuracy", accuracy},
                                         {"timestamp", info.timestamp().toMSecsSinceEpoch()}}));
        source->deleteLater();
      });
  QObject::connect(source, &QGeoPositionInfoSource::errorOccurred, source,
                   [source, answer](QGeoPositionInfoSource::Error error) {
                     switch (error) {
                       case QGeoPositionInfoSource::AccessError:
                         (*answer)(MethodResult::error("permission_denied",
                                                       "Access to the location was refused"));
                         break;
                       case QGeoPositionInfoSource::UpdateTimeoutError:
                         (*answer)(MethodResult::error("timeout", "No position came in time"));
                         break;
                       default:
                         (*answer)(MethodResult::error("position_unavailable",
                                                       "The position could not be read"));
                     }
                     source->deleteLater();
                   });
  source->requestUpdate(timeLimitMs);
}

}  // namespace orvanta::plugins
