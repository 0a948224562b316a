#include "app/family/desktop_device_store.h"
#include "app/family/sealed_text.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

// The stored list's elements that are objects, in order; raises when a stored list is damaged.
QList<Json> storedObjects(const std::optional<QString>& stored) {
  QList<Json> objects;
  if (!stored || stored->isEmpty()) return objects;
  const Json list = parseJson(openStored(*stored));
  if (!list.is_array()) throw FormatError(QStringLiteral("Stored device list is not a list"));
  for (const Json& element : list) {
    if (element.is_object()) objects.append(element);
  }
  return objects;
}

// The stored list's devices whose `id` member is not empty.
template <typename Device>
QList<Device> storedDevices(const std::optional<QString>& stored, QString Device::*id) {
  QList<Device> devices;
  for (const Json& object : storedObjects(stored)) {
    auto device = Device::fromJson(object);
    if (!(device.*id).isEmpty()) devices.append(std::move(device));
  }
  return devices;
}

template <typename Device>
QString sealedList(const QList<Device>& devices) {
  Json list = Json::array();
  for (const Device& device : devices) list.push_back(device.toJson());
  return sealStored(toQString(dumpJson(list)));
}

}  // namespace

QCoro::Task<QList<LinkedRemoteDevice>> DesktopDeviceStore::loadRemoteDevices() {
  const QString key = QLatin1String(kLinkedRemoteDevicesKey);
  const auto stored = co_await _readDurable(key);
  co_return storedDevices(stored, &LinkedRemoteDevice::deviceId);
}

QCoro::Task<QList<LinkedAndroidDevice>> DesktopDeviceStore::loadAndroids() {
  const QString key = QLatin1String(kLinkedAndroidsKey);
  const auto stored = co_await _readDurable(key);
  co_return storedDevices(stored, &LinkedAndroidDevice::token);
}

QCoro::Task<> DesktopDeviceStore::saveRemoteDevices(QList<LinkedRemoteDevice> devices) {
  const QString text = sealedList(devices);
  auto written =
      _serialized([text]() { return _writeDurable(QLatin1String(kLinkedRemoteDevicesKey), text); });
  co_await written;
}

QCoro::Task<> DesktopDeviceStore::saveAndroids(QList<LinkedAndroidDevice> devices) {
  const QString text = sealedList(devices);
  auto written =
      _serialized([text]() { return _writeDurable(QLatin1String(kLinkedAndroidsKey), text); });
  co_await written;
}

}  // namespace orvanta::app
