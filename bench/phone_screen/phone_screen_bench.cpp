// Prints the median time of one full rebuild of the phone view's screen (header, cards, banner,
// tabs, both charts, "Most used today" and the app list's first page) for a phone with 500
// apps and 7 days of health, on the Apps tab and on the Health tab.
#include <QApplication>
#include <QDate>
#include <cstdio>

#include "app/family/remote/phone/android_control_screen.h"
#include "app/family/remote/phone/phone_screen_actions.h"
#include "app/family/remote/phone/windows_android_control_view_state.h"
#include "bench/support/timing.h"
#include "tests/app/phone_screen/phone_screen_fixture.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/widget_application.h"

namespace {

using orvanta::app::Json;

QCoro::Task<> noUnlink() {
  co_return;
}

void fill(orvanta::app::PhoneViewFields& f, QDate today) {
  f.apps = Json::array();
  for (int i = 0; i < 500; ++i) {
    f.apps.push_back({{"packageName", "com.example.app" + std::to_string(i)},
                      {"appName", "Example App " + std::to_string(i)},
                      {"dailyLimitMinutes", i % 7 == 0 ? 60 : 0},
                      {"usedMinutes", i % 90},
                      {"isBlocked", i % 11 == 0}});
  }
  f.health7Days = Json::array();
  for (int i = 0; i < 7; ++i) {
    f.health7Days.push_back({{"date", today.addDays(i - 6).toString("yyyy-MM-dd").toStdString()},
                             {"steps", 4000 + 700 * i},
                             {"sleepMinutes", 420 + 10 * i},
                             {"screenMinutes", 120 + 15 * i}});
  }
  f.health = {{"steps", 6000}, {"sleepMinutes", 450}};
  f.online = true;
  f.relayConnected = true;
}

}  // namespace

int main() {
  orvanta::testing::ensureWidgetApplication();
  orvanta::testing::ScriptedPhoneStore store;
  orvanta::testing::UnreachableRelay relay;
  orvanta::testing::ScriptedDialogs dialogs;
  orvanta::app::WindowsAndroidControlViewState state(
      orvanta::app::PhoneViewPorts{relay, store},
      {QStringLiteral("bench-phone"), QStringLiteral("Phone"), 0, false});
  orvanta::app::PhoneScreenActions actions(state, dialogs, [](const QString&) {});
  const QDate today = QDate::currentDate();
  orvanta::app::AndroidControlScreen screen(
      state, actions, [] { return noUnlink(); }, [today] { return today; });
  screen.resize(1280, 900);
  screen.show();
  orvanta::testing::waitUntil([&] { return !state.fields().loadingCache; });
  state.updateFields([&](orvanta::app::PhoneViewFields& f) { fill(f, today); });

  constexpr int kRounds = 51;
  const auto rebuild = [&] {
    screen.present();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  const double apps = orvanta::bench::medianMicros(kRounds, rebuild);
  state.updateFields([](orvanta::app::PhoneViewFields& f) { f.selectedTab = 4; });
  const double health = orvanta::bench::medianMicros(kRounds, rebuild);
  std::printf("phone view rebuild, 500 apps, Apps tab: median %.0f us\n", apps);
  std::printf("phone view rebuild, 7 days of health, Health tab: median %.0f us\n", health);
  return 0;
}
