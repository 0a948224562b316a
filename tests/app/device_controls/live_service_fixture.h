#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>

#include "app/family/dashboard/device_controls/device_controls_controller.h"
#include "app/family/dashboard/device_controls/device_controls_page.h"
#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/ports/service_command_channel.h"
#include "app/family/dashboard/state/dashboard_controller.h"
#include "platform/location/fake_location_provider.h"
#include "service/client/pipe_client.h"
#include "tests/app/device_controls/dialog_waits.h"
#include "tests/service/client/program_run.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/widget_application.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/session_scope.h"
#include "tests/support/common/time_factor.h"

namespace orvanta::testing {

inline constexpr char kParentPin[] = "123456";

// The device controls page on a dashboard that talks to a real console service through the
// service program, from a scratch login session, unlocked with the Parent PIN.
class LiveServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureWidgetApplication();
    folder_ = std::make_unique<ScratchAppFolder>();
    ::setenv("ORVANTA_PIPE_DIR", scratch_.File("pipes").c_str(), 1);
    server_.emplace(databasePath(), "");
    ASSERT_TRUE(server_->Ready()) << "the console server did not start";
    ASSERT_EQ(service::TransactPipe(service::kMainPipeName, std::string("pin_setup\t") + kParentPin,
                                    false, orvanta::testing::PinReplyWait()),
              "ok");
    session_.emplace(::getpid(), 4343);
    if (!session_->Available()) GTEST_SKIP() << "no scratch login session: " << session_->Reason();
    dashboard_ = std::make_unique<app::DashboardController>(channel_, location_);
    const QString reply = runTask(channel_.sendSecret({"--unlock-dashboard"}, kParentPin));
    ASSERT_TRUE(reply.startsWith("session ")) << reply.toStdString();
    state().setSessionToken(reply.mid(8));
    page_ = std::make_unique<app::DeviceControlsPage>(*dashboard_);
    page_->show();
  }
  void TearDown() override {
    page_.reset();
    dashboard_.reset();
    app::DialogScript::reset();
    session_.reset();
    if (server_) server_->Stop();
    ::unsetenv("ORVANTA_PIPE_DIR");
  }

  std::string databasePath() const { return scratch_.File("rules.sqlite3"); }
  app::WindowsFamilyHomeState& state() { return dashboard_->state(); }
  app::DeviceControlsController& controls() { return page_->controller(); }
  // The dashboard status for the dashboard's own token, as the next refresh applies it.
  app::Json refreshedStatus() {
    waitUntil([this] { return !state().refreshing(); });
    runTask(dashboard_->refresh());
    return state().status();
  }

  template <typename Dialog>
  Dialog* openDialog() {
    return openDialogOver<Dialog>(page_.get());
  }

  ScratchFolder scratch_;
  std::unique_ptr<ScratchAppFolder> folder_;
  std::optional<ConsoleServer> server_;
  std::optional<ScratchSessionScope> session_;
  app::ServiceCommandChannel channel_{[] { return QString::fromStdString(ServiceProgramPath()); }};
  platform::FakeLocationProvider location_;
  std::unique_ptr<app::DashboardController> dashboard_;
  std::unique_ptr<app::DeviceControlsPage> page_;
};

}  // namespace orvanta::testing
