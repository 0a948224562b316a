#pragma once

#include <QCoroTask>

#include "app/tracking/device_position.h"

namespace orvanta::app {

class FamilyWsService;

// The phone side's parts that a start can be given; the defaults are the real ones.
struct PhoneSideParts {
  FamilyWsService* relay = nullptr;  // none: the app's single instance
  DevicePosition position{};         // Qt Positioning on the platform's default source
};

// The phone side's one composition root: what a phone entry calls once, at start.
class PhoneSide {
 public:
  // Installs the child reports' sources (the active medicines of the medicine store, the
  // device position, today's stored health values) and the relay client as the receiver of
  // taken doses; starts push messaging, the notification channel, the watch on connectivity
  // and an owed backup; then carries out a pending dose action. A failing step is logged and
  // the others still run.
  static QCoro::Task<> start(PhoneSideParts parts = {});
};

}  // namespace orvanta::app
