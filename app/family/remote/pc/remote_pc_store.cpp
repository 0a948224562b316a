#include "app/family/remote/pc/remote_pc_store.h"

#include "app/family/desktop_device_store.h"

namespace orvanta::app {

QCoro::Task<std::optional<Json>> DesktopRemotePcStore::loadRemoteCache(QString deviceId) {
  return DesktopDeviceStore::loadRemoteCache(std::move(deviceId));
}

QCoro::Task<> DesktopRemotePcStore::saveRemoteCache(QString deviceId, Json snapshot) {
  return DesktopDeviceStore::saveRemoteCache(std::move(deviceId), std::move(snapshot));
}

QCoro::Task<> DesktopRemotePcStore::queueWindowsDailyLimit(LinkedRemoteDevice pc,
                                                           std::int64_t limitMinutes,
                                                           QStringList killSwitchApps) {
  return DesktopDeviceStore::queueWindowsDailyLimit(std::move(pc), limitMinutes,
                                                    std::move(killSwitchApps));
}

QCoro::Task<> DesktopRemotePcStore::queueWindowsBedtime(LinkedRemoteDevice pc, bool enabled,
                                                        std::int64_t startMinute,
                                                        std::int64_t endMinute,
                                                        QStringList killSwitchApps) {
  return DesktopDeviceStore::queueWindowsBedtime(std::move(pc), enabled, startMinute, endMinute,
                                                 std::move(killSwitchApps));
}

QCoro::Task<> DesktopRemotePcStore::flushPolicies() {
  return DesktopDeviceStore::flushPolicies();
}

bool DesktopRemotePcStore::flushRunning() const {
  return DesktopDeviceStore::flushRunning();
}

}  // namespace orvanta::app
