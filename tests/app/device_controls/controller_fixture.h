#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <functional>
#include <memory>

#include "app/family/dashboard/device_controls_controller.h"
#include "tests/app/device_controls/offscreen_application.h"
#include "tests/app/device_controls/scripted_dashboard.h"
#include "tests/support/app/app_test_environment.h"

namespace orvanta::testing {

inline const QString kToken = QString(64, QLatin1Char('a'));

// A controller on a scripted dashboard, with a scratch app folder and home.
class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureWidgetApplication();
    folder_ = std::make_unique<ScratchAppFolder>();
    dashboard_.token = kToken;
    controller_ = std::make_unique<app::DeviceControlsController>(dashboard_);
  }
  void TearDown() override {
    controller_.reset();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (qobject_cast<QDialog*>(widget)) delete widget;
    }
  }
  // Runs events until `done` holds; false when it did not within the time.
  static bool waitUntil(const std::function<bool()>& done, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }
  // The open dialog of that type, once it is shown.
  template <typename Dialog>
  Dialog* openDialog() {
    Dialog* dialog = nullptr;
    waitUntil([&] {
      dialog = dashboard_.dialogParent()->findChild<Dialog*>();
      return dialog && dialog->isVisible();
    });
    return dialog && dialog->isVisible() ? dialog : nullptr;
  }

  std::unique_ptr<ScratchAppFolder> folder_;
  ScriptedDashboard dashboard_;
  std::unique_ptr<app::DeviceControlsController> controller_;
};

}  // namespace orvanta::testing
