#include "tests/support/app/scripted_position_source.h"

#include <QDateTime>
#include <QTimer>

namespace orvanta::testing {
namespace {

class ScriptedPositionSource : public QGeoPositionInfoSource {
 public:
  ScriptedPositionSource(std::shared_ptr<PositionScript> script, QObject* parent)
      : QGeoPositionInfoSource(parent), script_(std::move(script)) {}

  QGeoPositionInfo lastKnownPosition(bool) const override { return script_->lastKnown; }
  PositioningMethods supportedPositioningMethods() const override { return script_->supported; }
  int minimumUpdateInterval() const override { return 0; }
  Error error() const override { return NoError; }
  void startUpdates() override {}
  void stopUpdates() override {}
  void requestUpdate(int timeout) override {
    script_->preferred = preferredPositioningMethods();
    script_->timeout = timeout;
    ++script_->requests;
    // Answered from the event loop, as a real source does.
    QTimer::singleShot(0, this, [this] {
      if (script_->fix)
        emit positionUpdated(*script_->fix);
      else
        emit errorOccurred(UpdateTimeoutError);
    });
  }

 private:
  std::shared_ptr<PositionScript> script_;
};

}  // namespace

QGeoPositionInfo PositionScript::at(double latitude, double longitude) {
  return QGeoPositionInfo(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTimeUtc());
}

app::DevicePosition::SourceMaker scriptedPositions(std::shared_ptr<PositionScript> script) {
  return [script](QObject* parent) -> QGeoPositionInfoSource* {
    if (!script) return nullptr;
    return new ScriptedPositionSource(script, parent);
  };
}

}  // namespace orvanta::testing
