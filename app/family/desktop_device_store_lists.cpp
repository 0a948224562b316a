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

template <typename Device>
QString sealedList(const QList<Device>& devices) {
  Json list = Json::array();
  for (const Device& device : devices) list.push_back(device.toJson());
  return sealOrPlain(toQString(dumpJson(list)));
}

}  // namespace

QCoro::Task<QList<LinkedRemoteDevice>> DesktopDeviceStore::loadRemoteDevices() {
  QList<LinkedRemoteDevice> devices;
  for (const Json& object : storedObjects(co_await _readDurable(QLatin1String(kLinkedRemoteDevicesKey)))) {
    auto device = LinkedRemoteDevice::fromJson(object);
    if (!device.deviceId.isEmpty()) devices.append(std::move(device));
  }
  co_return devices;
}

QCoro::Task<QList<LinkedAndroidDevice>> DesktopDeviceStore::loadAndroids() {
  QList<LinkedAndroidDevice> devices;
  for (const Json& object : storedObjects(co_await _readDurable(QLatin1String(kLinkedAndroidsKey)))) {
    auto device = LinkedAndroidDevice::fromJson(object);
    if (!device.token.isEmpty()) devices.append(std::move(device));
  }
  co_return devices;
}

QCoro::Task<> DesktopDeviceStore::saveRemoteDevices(QList<LinkedRemoteDevice> devices) {
  const QString text = sealedList(devices);
  co_await _serialized([text]() { return _writeDurable(QLatin1String(kLinkedRemoteDevicesKey), text); });
}

QCoro::Task<> DesktopDeviceStore::saveAndroids(QList<LinkedAndroidDevice> devices) {
  const QString text = sealedList(devices);
  co_await _serialized([text]() { return _writeDurable(QLatin1String(kLinkedAndroidsKey), text); });
}

}  // namespace orvanta::app
