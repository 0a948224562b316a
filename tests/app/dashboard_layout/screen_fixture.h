#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "app/family/dashboard/shell/dashboard_screen.h"
#include "app/family/dashboard/shell/windows_family_home.h"
#include "app/family/dashboard/state/windows_family_home_state.h"
#include "platform/location/fake_location_provider.h"
#include "tests/app/dashboard_layout/layout_fixtures.h"
#include "tests/app/dashboard_support/qt_print.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/scripted_relay_port.h"
#include "tests/support/app/scripted_service_port.h"

namespace orvanta::app {

// The whole dashboard in a shown window over a scripted service that reports a locked PC.
class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture();
  ~ScreenFixture() override;

  WindowsFamilyHomeState& state() { return home_->state(); }
  DashboardScreen& screen() { return *home_->findChild<DashboardScreen*>(); }
  // A parent session whose status is `json`; `child`: the child view instead.
  void unlock(const char* json = R"({"online":true,"pinConfigured":true})");
  void openChildView();
  void setWidth(int width);
  template <typename T = QWidget>
  T* find(const QString& name) const {
    return window_->findChild<T*>(name);
  }
  bool shown(const QString& name) const;
  void tap(const QString& name);

  testing::WidgetApplicationFirst app_;
  testing::ScratchAppFolder folder_;
  testing::ScriptedServicePort service_;
  testing::ScriptedRelayPort relay_;
  platform::FakeLocationProvider location_;
  std::unique_ptr<QWidget> window_;
  WindowsFamilyHome* home_ = nullptr;
  QList<ThemeMode> themeChoices_;
};

}  // namespace orvanta::app
