// Renders the phone view's screen and its two app dialogs to PNG for review, light and dark:
// a phone that never synced, an online phone with 12 apps on each of the five tabs, the
// protection chips while a change waits for the phone, the time-limit and allowed-hours dialogs.
// Usage: phone_screen_shots <folder>
#include <QCoreApplication>
#include <QDateTime>
#include <QLayout>
#include <algorithm>

#include "app/family/remote/phone/android_control_screen.h"
#include "app/family/remote/phone/phone_app_dialogs.h"
#include "app/family/remote/phone/phone_screen_actions.h"
#include "app/family/remote/phone/windows_android_control_view_state.h"
#include "platform/clock/clock.h"
#include "tests/app/phone_screen/phone_screen_fixture.h"
#include "tests/support/app/family_shots.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/settle.h"
#include "tests/support/service/widget_shots.h"

namespace orvanta::app {
namespace {

// Puts fixed sample data into a real phone view state and saves pictures of the screen built on
// it. renderScheme creates its own store, relay, state and screen, takes the never-synced shot
// first, then fills the state through fillOnline and changes the tab, the width and the pending
// change between shots. shoot brings each widget to its final size before saving it. The results
// are joined into one bool, so a failed picture makes renderScheme return false without stopping
// the pictures after it.
Json twelveApps() {
  Json apps = Json::array();
  const auto add = [&apps](const char* package, const char* name, int used, int limit,
                           bool blocked) {
    Json app{{"packageName", package}, {"appName", name}, {"usedMinutes", used}};
    if (limit > 0) app["dailyLimitMinutes"] = limit;
    if (blocked) app["isBlocked"] = true;
    apps.push_back(app);
  };
  add("com.google.android.youtube", "YouTube", 95, 60, false);
  add("com.roblox.client", "Roblox", 72, 90, false);
  add("com.whatsapp", "WhatsApp", 41, 0, false);
  add("com.zhiliaoapp.musically", "Short Videos", 38, 0, true);
  add("com.android.chrome", "Chrome", 27, 120, false);
  add("com.mojang.minecraftpe", "Minecraft", 22, 45, false);
  add("com.spotify.music", "Spotify", 18, 0, false);
  add("com.duolingo", "Duolingo", 12, 0, false);
  add("com.android.dialer", "Phone", 6, 0, false);
  add("com.google.android.apps.maps", "Maps", 4, 0, false);
  add("com.android.launcher3", "Launcher", 1, 0, false);
  add("com.instagram.android", "Photo Feed", 0, 30, false);
  return apps;
}

// Sets only the fields named here and can be called again for each tab; selectedTab and
// pendingProtection are left to the caller.
void fillOnline(PhoneViewFields& f, QDate today) {
  f.relayConnected = true;
  f.online = true;
  f.battery = 76;
  f.fallActive = true;
  f.lastAppsSyncedAt = QDateTime::currentDateTime();
  f.apps = twelveApps();
  f.hasCustomDailyLimit = true;
  f.dailyAllowedMinutes = 240;
  f.installApprovalEnabled = true;
  f.installApprovalBlockFileManagers = true;
  f.uninstallLockEnabled = false;
  // Each value is a start and an end in minutes after midnight: "540,1260" is 09:00 to 21:00.
  f.appSchedules = Json{{"com.roblox.client", "540,1260"}, {"com.mojang.minecraftpe", "960,1200"}};
  // Three hours ahead, 10,800,000 ms, so the lock is still running when the pictures are drawn; a
  // fixed timestamp would one day lie in the past.
  const std::int64_t later = platform::CurrentClock().UnixMilliseconds() + 3 * 3600 * 1000;
  f.appKillSwitches = {{"com.mojang.minecraftpe", {{"triggers", 4}, {"lockedUntil", later}}}};
  f.safeZones = Json::array({{{"name", "Home"}}, {{"name", "School"}}});
  f.medicines = Json::array({{{"name", "Vitamin D"}}});
  f.health = {{"steps", 6420}, {"sleepMinutes", 452}};
  f.health7Days = Json::array();
  const int steps[] = {5400, 8100, 4300, 9900, 7200, 3100, 6420};
  const int sleeps[] = {480, 420, 505, 390, 460, 530, 452};
  const int screens[] = {210, 185, 240, 160, 300, 275, 0};
  // Oldest day first: i = 0 is six days ago and i = 6 is today, whose steps and sleep repeat the
  // figures in f.health.
  for (int i = 0; i < 7; ++i) {
    const QString date = today.addDays(i - 6).toString(QStringLiteral("yyyy-MM-dd"));
    f.health7Days.push_back({{"date", toUtf8(date)},
                             {"steps", steps[i]},
                             {"sleepMinutes", sleeps[i]},
                             {"screenMinutes", screens[i]}});
  }
  // 336 is the sum of usedMinutes in twelveApps (95 + 72 + 41 + … + 1 + 0); change both together
  // or the day's total and the app rows disagree.
  f.syncedScreenMinutes[today.toString(QStringLiteral("yyyy-MM-dd"))] = 336;
}

QCoro::Task<> noUnlink() {
  co_return;
}

// The widget must be shown and its events run before adjustSize can work from a finished layout.
// The second settle lets the new size reach the children before the picture is taken.
bool shoot(QWidget& widget, const QString& folder, const QString& name) {
  widget.show();
  testing::settle();
  widget.adjustSize();
  // The wrapping rows need more height on a narrow width than the size hint says.
  if (widget.layout() && widget.layout()->hasHeightForWidth())
    widget.resize(widget.width(),
                  std::max(widget.height(), widget.layout()->totalHeightForWidth(widget.width())));
  testing::settle();
  return testing::SaveShot(widget, folder, qPrintable(name));
}

// The scheme is used only in the file names, so the colours must already be in place when this is
// called. The ports and dialogs are declared before the state, actions and screen that receive
// them, and are therefore destroyed after them.
bool renderScheme(const QString& folder, const QString& scheme) {
  testing::ScriptedPhoneStore store;
  testing::UnreachableRelay relay;
  testing::ScriptedDialogs dialogs;
  WindowsAndroidControlViewState state(
      PhoneViewPorts{relay, store},
      {QStringLiteral("phone-token"), QStringLiteral("Mia's Pixel"), 0, false});
  PhoneScreenActions actions(state, dialogs, [](const QString&) {});
  const QDate today = QDate::currentDate();
  // The date is read once and shared with fillOnline, so the sample days and the screen's today
  // still match if midnight passes during the run.
  AndroidControlScreen screen(
      state, actions, [] { return noUnlink(); }, [today] { return today; });
  screen.setFixedWidth(1280);
  // The state starts out loading; without this wait the first picture could show the loading line
  // instead of an empty phone.
  testing::waitUntil([&] { return !state.fields().loadingCache; });
  bool ok = shoot(screen, folder, QStringLiteral("phone-never-synced-") + scheme);

  static const char* const kTabs[] = {"apps", "location", "websites", "medicine", "health"};
  // shoot stands to the left of && here and below, so it still runs when ok is already false.
  for (int tab = 0; tab < 5; ++tab) {
    state.updateFields([&](PhoneViewFields& f) {
      fillOnline(f, today);
      f.selectedTab = tab;
    });
    ok = shoot(screen, folder,
               QStringLiteral("phone-online-%1-%2").arg(QLatin1String(kTabs[tab]), scheme)) &&
         ok;
  }
  // A narrow window: the buttons go below the name, the charts stack.
  screen.setFixedWidth(820);
  // The loop ended on tab 4, so this is the Health tab without another update.
  ok = shoot(screen, folder, QStringLiteral("phone-online-health-narrow-") + scheme) && ok;
  screen.setFixedWidth(1280);
  // Only the tab and the pending change are touched; the online data from the last fillOnline
  // stays.
  state.updateFields([](PhoneViewFields& f) {
    f.selectedTab = 0;
    f.pendingProtection = PendingProtectionChange{QStringLiteral("uninstallLock"), true, true,
                                                  QStringLiteral("uninstallLockEnabled")};
  });
  ok = shoot(screen, folder, QStringLiteral("phone-protection-pending-") + scheme) && ok;

  AppLimitDialog limit(QStringLiteral("YouTube"), QStringLiteral("60"));
  ok = shoot(limit, folder, QStringLiteral("phone-limit-dialog-") + scheme) && ok;
  AppHoursDialog hours(QStringLiteral("Roblox"), AppHoursChoice{true, 540, 1260});
  ok = shoot(hours, folder, QStringLiteral("phone-hours-dialog-") + scheme) && ok;
  return ok;
}

}  // namespace
}  // namespace orvanta::app

int main(int argc, char** argv) {
  return orvanta::testing::RunFamilyShots(argc, argv, [](const QString& folder) {
    return orvanta::testing::renderLightAndDark(
        [&folder](const QString& scheme) { return orvanta::app::renderScheme(folder, scheme); });
  });
}
