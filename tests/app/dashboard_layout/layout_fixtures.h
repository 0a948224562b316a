#pragma once

#include <QApplication>
#include <QDialog>

#include "app/family/dashboard/state/device_directory.h"
#include "app/family/desktop_device_store.h"
#include "app/family/linked_android_device.h"
#include "app/family/linked_remote_device.h"
#include "app/support/json.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::testing {

// A fixture's first member: the widget application exists before a scratch folder makes a
// plain core application.
struct WidgetApplicationFirst {
  WidgetApplicationFirst() { ensureWidgetApplication(); }
};

inline app::LinkedRemoteDevice pc(const char* id, std::int64_t seconds = 0, bool online = false) {
  return {QString::fromLatin1(id),
          QStringLiteral("PC ") + QString::fromLatin1(id),
          QStringLiteral("t"),
          QStringLiteral("win_admin_a"),
          seconds,
          online};
}
inline app::LinkedAndroidDevice phone(const char* token, std::int64_t minutes = 0,
                                      bool online = false) {
  return {QString::fromLatin1(token), QStringLiteral("Phone ") + QString::fromLatin1(token),
          minutes, online};
}

// Stores the lists and reads them into `directory`, as the dashboard's start reads them.
inline void storeAndLoad(app::DeviceDirectory& directory, QList<app::LinkedRemoteDevice> pcs,
                         QList<app::LinkedAndroidDevice> phones) {
  runTask(app::DesktopDeviceStore::saveRemoteDevices(std::move(pcs)));
  runTask(app::DesktopDeviceStore::saveAndroids(std::move(phones)));
  runTask(directory.reloadRemoteDevices());
  runTask(directory.reloadAndroids());
}

// The open modal dialog of type T, after letting queued events run; none when there is none.
template <typename T>
T* openDialog() {
  QApplication::processEvents();
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

}  // namespace orvanta::testing
