// What the remote PC view keeps through the desktop device store: the PC's cached snapshot and
// the queued daily limit and bedtime. Tests put a recording or failing store in its place.
#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "app/family/linked_remote_device.h"
#include "app/support/json.h"

namespace orvanta::app {

class RemotePcStore {
 public:
  virtual ~RemotePcStore() = default;

  virtual QCoro::Task<std::optional<Json>> loadRemoteCache(QString deviceId) = 0;
  virtual QCoro::Task<> saveRemoteCache(QString deviceId, Json snapshot) = 0;
  virtual QCoro::Task<> queueWindowsDailyLimit(LinkedRemoteDevice pc, std::int64_t limitMinutes,
                                               QStringList killSwitchApps) = 0;
  virtual QCoro::Task<> queueWindowsBedtime(LinkedRemoteDevice pc, bool enabled,
                                            std::int64_t startMinute, std::int64_t endMinute,
                                            QStringList killSwitchApps) = 0;
  // One flush at a time: a call while one runs joins it.
  virtual QCoro::Task<> flushPolicies() = 0;
  virtual bool flushRunning() const = 0;
};

// The store over DesktopDeviceStore.
class DesktopRemotePcStore final : public RemotePcStore {
 public:
  QCoro::Task<std::optional<Json>> loadRemoteCache(QString deviceId) override;
  QCoro::Task<> saveRemoteCache(QString deviceId, Json snapshot) override;
  QCoro::Task<> queueWindowsDailyLimit(LinkedRemoteDevice pc, std::int64_t limitMinutes,
                                       QStringList killSwitchApps) override;
  QCoro::Task<> queueWindowsBedtime(LinkedRemoteDevice pc, bool enabled, std::int64_t startMinute,
                                    std::int64_t endMinute, QStringList killSwitchApps) override;
  QCoro::Task<> flushPolicies() override;
  bool flushRunning() const override;
};

}  // namespace orvanta::app
