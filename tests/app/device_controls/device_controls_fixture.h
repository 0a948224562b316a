#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <functional>

#include "app/family/dashboard/device_controls_controller.h"
#include "app/family/dashboard/device_controls_page.h"
#include "app/family/dashboard/dialogs.h"
#include "tests/app/dashboard/dashboard_fixture.h"

namespace orvanta::testing {

// The device controls page on a dashboard with a scripted service and a fake location, with a
// parent session open.
class DeviceControlsTest : public DashboardTest {
 protected:
  void SetUp() override {
    state().setSessionToken(kToken);
    state().setLocationAvailable(true);
    page_ = std::make_unique<app::DeviceControlsPage>(*controller_);
    page_->resize(900, 700);
    page_->show();
  }
  void TearDown() override {
    page_.reset();
    app::DialogScript::reset();
  }
  app::DeviceControlsController& controls() { return page_->controller(); }

  // Runs events until `done` holds; false when it did not within the time.
  static bool waitUntil(const std::function<bool()>& done, int ms = 5000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }
  // The page's open dialog of that type, once it is shown.
  template <typename Dialog>
  Dialog* openDialog() {
    Dialog* dialog = nullptr;
    waitUntil([&] {
      // A dialog closed before may still wait for its deletion.
      for (Dialog* candidate : page_->findChildren<Dialog*>()) {
        if (candidate->isVisible()) dialog = candidate;
      }
      return dialog != nullptr;
    });
    return dialog;
  }
  QString locationMessage() { return state().locationMessage().value_or("none"); }

  std::unique_ptr<app::DeviceControlsPage> page_;
};

}  // namespace orvanta::testing
