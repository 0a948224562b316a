// Which apps may get a kill switch, and the trigger labels the choosers show.
#include "app/family/dashboard/kit/kill_switch_apps.h"

#include <gtest/gtest.h>

#include "platform/clock/fake_clock.h"

namespace orvanta::app {
namespace {

// Checks the rules that decide which Windows and Android apps can get a kill switch, when a lock
// counts as running, and how the triggers are labelled. Single values are built with Json(...),
// which makes a JSON string out of text, while the json(...) helper parses its text into a map or
// list; swapping the two changes what a case tests. Lock times are offsets from a fake clock, so
// the edges are exact to the millisecond.
Json json(const char* text) {
  return parseJson(std::string(text));
}

TEST(KillSwitchAppsTest, LockedOnlyByAWholeMillisecondTimeAhead) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(clock);
  const std::int64_t now = clock.UnixMilliseconds();
  EXPECT_TRUE(isAppKillSwitchLocked(Json(now + 60'000)));
  EXPECT_TRUE(isAppKillSwitchLocked(Json(now + 1)));
  // The lock ends at its own time: now is already unlocked, now + 1 is not.
  EXPECT_FALSE(isAppKillSwitchLocked(Json(now)));
  EXPECT_FALSE(isAppKillSwitchLocked(Json(now - 1)));
  EXPECT_FALSE(isAppKillSwitchLocked(Json(0)));
  EXPECT_FALSE(isAppKillSwitchLocked(Json(nullptr)));
  // The right moment in the wrong type does not lock: neither as text nor as a floating-point
  // number, even one without a fraction.
  EXPECT_FALSE(isAppKillSwitchLocked(Json(std::to_string(now + 60'000))));
  EXPECT_FALSE(isAppKillSwitchLocked(Json(static_cast<double>(now + 60'000))));
  // Larger than a signed 64-bit integer can hold. Squeezed into one it would turn negative and
  // look long past, so unsigned times need their own comparison.
  EXPECT_TRUE(isAppKillSwitchLocked(Json(std::uint64_t{18'000'000'000'000'000'000u})));
}

// Letter case is ignored, but the whole name has to match: a missing extension or one trailing
// space is enough to fail. Values that are not text are simply not WhatsApp.
TEST(KillSwitchAppsTest, WhatsAppProgramsInAnyLetterCase) {
  for (const char* name : {"whatsapp.exe", "WhatsApp.exe", "WHATSAPP.ROOT.EXE",
                           "WhatsAppBusiness.exe", "whatsapp.business.exe"}) {
    EXPECT_TRUE(isWindowsWhatsApp(Json(name))) << name;
  }
  for (const Json& other :
       {Json("whatsapp"), Json("whatsapp.exe "), Json("chrome.exe"), Json(nullptr), Json(1)}) {
    EXPECT_FALSE(isWindowsWhatsApp(other)) << other.dump();
  }
}

// canRestrict has to be the boolean true, so 1 is refused. A missing name does not stand in the
// way, and a value that is not a map gives false.
TEST(KillSwitchAppsTest, RestrictableWhenTheServiceSaysSoAndNotWhatsApp) {
  EXPECT_TRUE(canRestrictWindowsApp(json(R"({"name":"game.exe","canRestrict":true})")));
  EXPECT_TRUE(canRestrictWindowsApp(json(R"({"canRestrict":true})")));
  EXPECT_FALSE(canRestrictWindowsApp(json(R"({"name":"WhatsApp.exe","canRestrict":true})")));
  EXPECT_FALSE(canRestrictWindowsApp(json(R"({"name":"game.exe","canRestrict":1})")));
  EXPECT_FALSE(canRestrictWindowsApp(json(R"({"name":"game.exe"})")));
  EXPECT_FALSE(canRestrictWindowsApp(json(R"([1])")));
}

TEST(KillSwitchAppsTest, WindowsAppListKeepsChoosableAppsInFirstSeenOrder) {
  const Json apps = json(R"json([
    {"name":"game.exe","displayName":"Game","canRestrict":true},
    {"name":"WhatsApp.exe","displayName":"WhatsApp","canRestrict":true},
    {"name":"phoneexperiencehost.exe","canRestrict":true},
    {"name":"PhoneExperienceHost.exe","canRestrict":true},
    {"name":"notes.exe","displayName":"","canRestrict":true},
    {"name":"system.exe","displayName":"System","canRestrict":false},
    {"name":5,"canRestrict":true},
    "not a map",
    {"name":"paint.exe","displayName":7,"canRestrict":true},
    {"name":"paint2.exe","displayName":{"x":1},"canRestrict":true},
    {"name":"game.exe","displayName":"Game (new)","canRestrict":true}
  ])json");
  // game.exe occurs twice: the first entry fixes its place and the last one its label, "Game
  // (new)". Empty or non-text display names fall back to the program name. Entries with a number
  // as name, with canRestrict false, or that are not maps are dropped.
  const KillSwitchAppList expected = {
      {"game.exe", "Game (new)"},
      {"PhoneExperienceHost.exe", "PhoneExperienceHost.exe"},
      {"notes.exe", "notes.exe"},
      {"paint.exe", "paint.exe"},  // a display name that is not text counts as absent
      {"paint2.exe", "paint2.exe"},
  };
  EXPECT_EQ(windowsKillSwitchApps(apps), expected);
  // The function wants the app list itself. A map that wraps a list, or null, gives an empty
  // result.
  EXPECT_TRUE(windowsKillSwitchApps(json(R"({"apps":[]})")).isEmpty());
  EXPECT_TRUE(windowsKillSwitchApps(Json(nullptr)).isEmpty());
}

// "launcher" excludes an id wherever it stands and in mixed letter case, as in MyLauncherPro. The
// ids com.miui.home and org.tandemboard.brindle match only as a whole, so a longer id that begins
// with one of them stays choosable.
TEST(KillSwitchAppsTest, AndroidKillSwitchLeavesTheSystemAndEssentialAppsAlone) {
  for (const char* id : {"", "org.tandemboard.brindle", "com.android.systemui", "com.miui.home",
                         "com.sec.android.app.LAUNCHER", "net.example.MyLauncherPro",
                         "com.google.android.dialer", "com.whatsapp"}) {
    EXPECT_FALSE(canChooseAndroidKillSwitch(QString::fromUtf8(id))) << id;
  }
  for (const char* id : {"com.example.game", "com.miui.home.extra", "org.tandemboard.brindle2"}) {
    EXPECT_TRUE(canChooseAndroidKillSwitch(QString::fromUtf8(id))) << id;
  }
}

TEST(KillSwitchAppsTest, TriggerLabelsInTableOrder) {
  QStringList labels;
  for (const KillSwitchTrigger trigger : kKillSwitchTriggers) {
    labels << killSwitchTriggerLabel(trigger);
  }
  EXPECT_EQ(
      labels,
      QStringList({QString::fromUtf8("Outside the app’s allowed hours"), "During device bedtime",
                   QString::fromUtf8("When the app’s daily limit is reached"),
                   QString::fromUtf8("When the device’s daily screen-time limit is reached")}));
  // Joins the table's bits and compares them with the mask, so a trigger added to just one of the
  // two is noticed.
  int all = 0;
  for (const KillSwitchTrigger trigger : kKillSwitchTriggers) all |= trigger;
  EXPECT_EQ(all, kAllKillSwitchTriggers);
}

}  // namespace
}  // namespace orvanta::app
