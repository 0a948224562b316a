#pragma once

#include <QMap>
#include <QWidget>
#include <optional>

#include "app/family/dashboard/device_controls/device_controls_items.h"
#include "app/family/dashboard/device_controls/linked_parents.h"
#include "app/support/json.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvanta::app {

// What the section shows: the parts of the dashboard state it reads.
struct DeviceControlsView {
  bool session = false;
  bool locationAvailable = false;
  Json status = Json::object();
  bool hourlyAutoSync = false;
  bool remoteLocationBusy = false;
  bool locationTestBusy = false;
  bool lockTestBusy = false;
  std::optional<QString> lockTestMessage;
  std::optional<QString> locationMessage;
  QList<LinkedParent> parents;
};

// The "Device controls" page: shows a view and emits what the user asked for; it never starts a
// request itself.
class DeviceControlsSection : public QWidget {
  Q_OBJECT

 public:
  using Button = DeviceControlsItems::Button;
  explicit DeviceControlsSection(QWidget* parent = nullptr);

  using QWidget::show;
  void show(const DeviceControlsView& view);

 signals:
  void remoteLocationToggled(bool enable);
  void hourlyAutoSyncToggled(bool enable);
  void unlinkRequested(const QString& parentId);
  // One of the buttons row.
  void buttonPressed(DeviceControlsItems::Button button);

 private:
  QWidget* addTile(const char* name, const QString& title, const QString& subtitle,
                   QLabel** titleOut, QCheckBox** toggle);
  void showParents(const QList<LinkedParent>& parents);

  DeviceControlsView view_;
  QWidget* accountTile_ = nullptr;
  QLabel* accountTitle_ = nullptr;
  QLabel* accountSubtitle_ = nullptr;
  QWidget* remoteLocationTile_ = nullptr;
  QCheckBox* remoteLocationSwitch_ = nullptr;
  QWidget* unavailableTile_ = nullptr;
  QWidget* hourlyTile_ = nullptr;
  QCheckBox* hourlySwitch_ = nullptr;
  QWidget* parentsBox_ = nullptr;
  QVBoxLayout* parentsLayout_ = nullptr;
  std::optional<QList<LinkedParent>> shownParents_;
  QMap<Button, QPushButton*> buttons_;
  QLabel* lockTestMessage_ = nullptr;
  QLabel* locationMessage_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
};

}  // namespace orvanta::app
