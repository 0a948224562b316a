#include "app/core/native_medicine_bridge.h"

#include "app/support/host_channel.h"

namespace orvanta::app {

QCoro::Task<> NativeMedicineBridge::notifyCaregiver(QString medicineName, QString type) {
  const Json arguments{{"medId", toUtf8(medicineName)}, {"type", toUtf8(type)}};
  co_await HostChannel::flashlight().invokeMethod(QStringLiteral("notifyCaregiver"), arguments);
}

QCoro::Task<bool> NativeMedicineBridge::shouldEscalate(std::int64_t medicineId) {
  const Json arguments{{"medicineId", medicineId}};
  const Json answer =
      co_await HostChannel::flashlight().invokeMethod(QStringLiteral("shouldEscalate"), arguments);
  co_return answer.is_boolean() && answer.get<bool>();
}

QCoro::Task<> NativeMedicineBridge::extendMedicine(std::int64_t medicineId) {
  const Json arguments{{"medicineId", medicineId}};
  co_await HostChannel::flashlight().invokeMethod(QStringLiteral("extend_medicine"), arguments);
}

}  // namespace orvanta::app
