#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "app/family/dashboard/lock/lock_panel.h"
#include "app/family/dashboard/lock/lock_screen_controller.h"
#include "app/family/dashboard/ports/service_port.h"
#include "app/family/dashboard/state/dashboard_controller.h"
#include "platform/location/fake_location_provider.h"
#include "tests/app/dashboard_support/qt_print.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::app {

// A lock panel and its controller in a shown window, over the dashboard of `service`.
class LockScreenFixture : public ::testing::Test {
 protected:
  explicit LockScreenFixture(ServicePort& service);
  ~LockScreenFixture() override;

  WindowsFamilyHomeState& state() { return dashboard_->state(); }
  // Applies a status as a refresh would: loading ends.
  void showStatus(const char* json);
  QString text(const char* labelName) const;
  bool visible(const char* widgetName) const;
  QLineEdit* pinField() const {
    return panel_->findChild<QLineEdit*>(QStringLiteral("parentPinField"));
  }
  QPushButton* button(const char* name) const;
  // Types into the Parent PIN field and presses Enter.
  void typePinAndEnter(const QString& pin);
  // Runs the event loop until `done` holds (at most 10 s).
  static bool waitFor(const std::function<bool()>& done);
  // The dialog of that object name under the window, if one is open.
  template <typename Dialog = QDialog>
  Dialog* openDialog(const char* name) const {
    auto* dialog = window_->findChild<Dialog*>(QLatin1String(name));
    return dialog && dialog->isVisible() ? dialog : nullptr;
  }

  std::unique_ptr<testing::ScratchAppFolder> folder_;
  platform::FakeLocationProvider location_;
  std::unique_ptr<DashboardController> dashboard_;
  std::unique_ptr<QWidget> window_;
  LockPanel* panel_ = nullptr;
  LockScreenController* lock_ = nullptr;
};

}  // namespace orvanta::app
