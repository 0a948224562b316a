// The phone view's screen over its real state, with scripted ports: a device store that
// records what is queued, delivered and saved, a relay that cannot be reached, and scripted
// answers to the app dialogs. Fake time; widgets on the offscreen platform.
#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>
#include <deque>
#include <memory>

#include "app/family/remote/phone/android_control_screen.h"
#include "app/family/remote/phone/phone_screen_actions.h"
#include "app/family/remote/phone/phone_screen_dialogs.h"
#include "app/family/remote/phone/windows_android_control_view_state.h"
#include "tests/app/remote_phone/unreachable_relay.h"
#include "tests/support/app/fake_timers.h"

namespace orvanta::testing {

class ScriptedPhoneStore : public app::PhoneStorePort {
 public:
  QCoro::Task<QString> adminId() override;
  QCoro::Task<QUrl> relayUrl() override;
  QCoro::Task<std::optional<app::Json>> loadSnapshot(QString token) override;
  QCoro::Task<> saveSnapshot(QString token, app::Json snapshot) override;
  QCoro::Task<> addAlert(QString token, app::Json alert) override;
  QCoro::Task<> queuePolicy(app::LinkedAndroidDevice phone, app::Json command) override;
  void startPolicyFlush() override { ++flushes; }
  QCoro::Task<> flushPolicies() override;
  QCoro::Task<> deliverPolicy(app::LinkedAndroidDevice phone, app::Json command) override;

  std::optional<app::Json> snapshot;
  QList<app::Json> queued;
  bool queueFails = false;
  int flushes = 0;
  QList<app::Json> delivered;
  bool acknowledges = true;
  int saves = 0;
};

class ScriptedDialogs : public app::PhoneScreenDialogs {
 public:
  QCoro::Task<std::optional<QString>> askAppLimit(QString label, QString initial) override;
  QCoro::Task<std::optional<app::AppHoursChoice>> askAppHours(QString label,
                                                              app::AppHoursChoice initial) override;
  QCoro::Task<std::optional<app::RuleKillSwitchChoice>> pickRuleKillSwitch(
      app::KillSwitchAppList apps, QString phoneName, int events) override;
  QCoro::Task<std::optional<app::AppKillSwitchChoice>> editKillSwitch(QString label,
                                                                      QString phoneName,
                                                                      std::int64_t lockedUntil,
                                                                      int triggers) override;

  std::deque<std::optional<QString>> limits;
  std::deque<std::optional<app::AppHoursChoice>> hours;
  std::deque<std::optional<app::RuleKillSwitchChoice>> ruleChoices;
  std::deque<std::optional<app::AppKillSwitchChoice>> killSwitches;
  QStringList asked;  // "limit <label> <initial>", "hours …", "rule <events> <ids>", "kill …"
};

class PhoneScreenTest : public ::testing::Test {
 protected:
  PhoneScreenTest();
  ~PhoneScreenTest() override;

  // The state done with loading, holding `apps`; the screen shown 1200 px wide.
  void showApps(const app::Json& apps);
  // `count` apps "com.app00"… with 10 minutes each.
  static app::Json numberedApps(int count);
  // The shown child of that name; redraws leave hidden ones until they are deleted.
  template <typename T>
  T* find(const char* name) const {
    for (T* child : screen_->findChildren<T*>(QLatin1String(name)))
      if (child->isVisible()) return child;
    return nullptr;
  }
  // The shown rows' labels, in order.
  QStringList rowLabels() const;
  void run(QCoro::Task<> task);
  // Runs posted events and deletes the widgets of earlier redraws.
  static void settleScreen();
  QCoro::Task<> unlink();

  FakeTimers timers_;
  ScriptedPhoneStore store_;
  UnreachableRelay relay_;
  ScriptedDialogs dialogs_;
  QStringList snacks_;
  app::LinkedAndroidDevice phone_{QStringLiteral("phone-token-1"), QStringLiteral("Mia's phone"), 0,
                                  false};
  std::unique_ptr<app::WindowsAndroidControlViewState> state_;
  std::unique_ptr<app::PhoneScreenActions> actions_;
  std::unique_ptr<app::AndroidControlScreen> screen_;
  QDate today_{2025, 6, 20};
  int unlinks_ = 0;
};

}  // namespace orvanta::testing
