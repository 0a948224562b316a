#include "app/family/dashboard/device_directory.h"

#include <QPointer>
#include <functional>
#include <utility>

#include "app/family/desktop_device_store.h"
#include "app/family/sealed_text.h"

namespace orvanta::app {
namespace {

template <typename Device>
using ListChange = std::function<QList<Device>(QList<Device>)>;

// Owning temporaries stay out of co_await expressions: GCC 12 mishandles them there.

// The store's queue, reached from here: each edit reads the stored list, changes it and
// writes it back as one queued action.
struct StoredListEdit : DesktopDeviceStore {
  static QCoro::Task<QList<LinkedRemoteDevice>> remote(ListChange<LinkedRemoteDevice> change) {
    return _serialized([change = std::move(change)]() -> QCoro::Task<QList<LinkedRemoteDevice>> {
      auto stored = co_await loadRemoteDevices();
      auto devices = change(std::move(stored));
      const QString key = QLatin1String(kLinkedRemoteDevicesKey);
      const QString text = sealedList(devices);
      co_await _writeDurable(key, text);
      co_return devices;
    });
  }

  static QCoro::Task<QList<LinkedAndroidDevice>> androids(ListChange<LinkedAndroidDevice> change) {
    return _serialized([change = std::move(change)]() -> QCoro::Task<QList<LinkedAndroidDevice>> {
      auto stored = co_await loadAndroids();
      auto devices = change(std::move(stored));
      const QString key = QLatin1String(kLinkedAndroidsKey);
      const QString text = sealedList(devices);
      co_await _writeDurable(key, text);
      co_return devices;
    });
  }

  template <typename Device>
  static QString sealedList(const QList<Device>& devices) {
    Json list = Json::array();
    for (const Device& device : devices) list.push_back(device.toJson());
    return sealStored(toQString(dumpJson(list)));
  }
};

template <typename Device>
QList<Device> without(QList<Device> devices, QString Device::*id, const QString& value) {
  devices.removeIf([&](const Device& device) { return device.*id == value; });
  return devices;
}

template <typename Device>
void replaceIn(QList<Device>& devices, QString Device::*id, const Device& replacement) {
  for (Device& device : devices) {
    if (device.*id == replacement.*id) device = replacement;
  }
}

}  // namespace

DeviceDirectory::DeviceDirectory(QObject* parent) : QObject(parent) {}

QCoro::Task<> DeviceDirectory::reloadRemoteDevices() {
  QPointer<DeviceDirectory> self(this);
  auto devices = co_await DesktopDeviceStore::loadRemoteDevices();
  if (self) self->setRemoteDevices(std::move(devices));
}

QCoro::Task<> DeviceDirectory::reloadAndroids() {
  QPointer<DeviceDirectory> self(this);
  auto devices = co_await DesktopDeviceStore::loadAndroids();
  if (self) self->setAndroidDevices(std::move(devices));
}

QCoro::Task<> DeviceDirectory::linkRemote(LinkedRemoteDevice pc) {
  QPointer<DeviceDirectory> self(this);
  ListChange<LinkedRemoteDevice> change = [pc](QList<LinkedRemoteDevice> stored) {
    stored = without(std::move(stored), &LinkedRemoteDevice::deviceId, pc.deviceId);
    stored.append(pc);
    return stored;
  };
  auto devices = co_await StoredListEdit::remote(std::move(change));
  if (self) self->setRemoteDevices(std::move(devices));
}

QCoro::Task<> DeviceDirectory::linkAndroid(LinkedAndroidDevice phone) {
  QPointer<DeviceDirectory> self(this);
  ListChange<LinkedAndroidDevice> change = [phone](QList<LinkedAndroidDevice> stored) {
    stored = without(std::move(stored), &LinkedAndroidDevice::token, phone.token);
    stored.append(phone);
    return stored;
  };
  auto devices = co_await StoredListEdit::androids(std::move(change));
  if (self) self->setAndroidDevices(std::move(devices));
}

QCoro::Task<> DeviceDirectory::unlinkRemote(QString deviceId) {
  QPointer<DeviceDirectory> self(this);
  ListChange<LinkedRemoteDevice> change = [deviceId](QList<LinkedRemoteDevice> stored) {
    return without(std::move(stored), &LinkedRemoteDevice::deviceId, deviceId);
  };
  auto devices = co_await StoredListEdit::remote(std::move(change));
  if (self) self->setRemoteDevices(std::move(devices));
}

QCoro::Task<> DeviceDirectory::unlinkAndroid(QString token) {
  QPointer<DeviceDirectory> self(this);
  ListChange<LinkedAndroidDevice> change = [token](QList<LinkedAndroidDevice> stored) {
    return without(std::move(stored), &LinkedAndroidDevice::token, token);
  };
  auto devices = co_await StoredListEdit::androids(std::move(change));
  if (self) self->setAndroidDevices(std::move(devices));
}

void DeviceDirectory::replaceRemote(const LinkedRemoteDevice& pc) {
  replaceIn(remoteDevices_, &LinkedRemoteDevice::deviceId, pc);
  emit changed();
}

void DeviceDirectory::replaceAndroid(const LinkedAndroidDevice& phone) {
  replaceIn(androidDevices_, &LinkedAndroidDevice::token, phone);
  emit changed();
}

void DeviceDirectory::setRemoteDevices(QList<LinkedRemoteDevice> devices) {
  remoteDevices_ = std::move(devices);
  emit changed();
}

void DeviceDirectory::setAndroidDevices(QList<LinkedAndroidDevice> devices) {
  androidDevices_ = std::move(devices);
  emit changed();
}

}  // namespace orvanta::app
