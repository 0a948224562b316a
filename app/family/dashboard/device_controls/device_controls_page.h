#pragma once

#include <QWidget>

namespace orvanta::app {

class DashboardController;
class DeviceControlsController;
class DeviceControlsSection;

// The "Device controls" section of the dashboard as one page: its panel, its controls and their
// actions. It shows the dashboard state whenever that changes.
class DeviceControlsPage : public QWidget {
  Q_OBJECT

 public:
  explicit DeviceControlsPage(DashboardController& dashboard, QWidget* parent = nullptr);

  DeviceControlsController& controller() { return *controller_; }
  // Shows the state as it stands now.
  void showState();

 private:
  DeviceControlsSection* section_;
  DeviceControlsController* controller_;
};

}  // namespace orvanta::app
