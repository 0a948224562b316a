#pragma once

#include <functional>

#include "app/family/dashboard/device_controls/device_controls_controller.h"
#include "app/family/dashboard/device_controls/device_controls_page.h"
#include "app/family/dashboard/kit/dialogs.h"
#include "tests/app/dashboard/dashboard_fixture.h"
#include "tests/app/device_controls/dialog_waits.h"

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

  template <typename Dialog>
  Dialog* openDialog() {
    return openDialogOver<Dialog>(page_.get());
  }
  QString locationMessage() { return state().locationMessage().value_or("none"); }

  std::unique_ptr<app::DeviceControlsPage> page_;
};

}  // namespace orvanta::testing
