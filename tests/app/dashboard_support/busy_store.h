#pragma once

#include <QCoroTask>
#include <QCoroTimer>
#include <chrono>

#include "app/family/desktop_device_store.h"

namespace orvanta::testing {

// Holds the store's queue for a moment, so that what is queued next waits.
struct BusyStore : app::DesktopDeviceStore {
  static QCoro::Task<> holdQueue() {
    return _serialized(
        []() -> QCoro::Task<> { co_await QCoro::sleepFor(std::chrono::milliseconds(50)); });
  }
};

}  // namespace orvanta::testing
