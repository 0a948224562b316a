// Which app the entry runs, the stored theme mode, and the splash before the dashboard.
#include <QTest>

#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/location/location_request_app.h"
#include "app/family/dashboard/shell/run_windows_family_app.h"
#include "app/family/dashboard/shell/windows_family_app.h"
#include "app/support/async_preferences.h"
#include "tests/app/dashboard/dashboard_fixture.h"
#include "tests/support/app/fake_timers.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/settle.h"

namespace orvanta::testing {
namespace {

using app::FamilyTheme;
using app::ThemeMode;

// Thirty-two lower-case hex characters, the one form of id the cases below accept. The rejected
// rows are made from it by changing case, cutting one character or adding one.
constexpr char kId[] = "0123456789abcdef0123456789abcdef";

TEST_F(DashboardTest, OnlyTheFlagAndALowerCaseHexIdRunTheLocationRequestApp) {
  const QString id = kId;
  // Each false row breaks one condition: upper or mixed case, 31 characters, 33 characters, a
  // trailing newline, a third argument, the flag in another case, the two arguments swapped, or no
  // arguments. The newline row matters because a pattern ending in a plain dollar sign can match
  // just before a final newline.
  const std::pair<QStringList, bool> cases[] = {
      {{"--family-location", id}, true},
      {{"--family-location", id.toUpper()}, false},
      {{"--family-location", "0123456789ABCDEF0123456789abcdef"}, false},
      {{"--family-location", id.left(31)}, false},
      {{"--family-location", id + "0"}, false},
      {{"--family-location", id + "\n"}, false},
      {{"--family-location", id, "extra"}, false},
      {{"--Family-Location", id}, false},
      {{id, "--family-location"}, false},
      {{}, false},
  };
  for (const auto& [arguments, location] : cases) {
    EXPECT_EQ(app::locationRequestId(arguments).has_value(), location)
        << arguments.join(' ').toStdString();
    QWidget root;
    QWidget* shown =
        app::runWindowsFamilyApp(&root, arguments, {service_, relay_, location_, QString()});
    // Both casts are needed. For a rejected id a null widget would satisfy this check, and it is
    // the next one, which demands the family app, that fails on it.
    EXPECT_EQ(dynamic_cast<app::LocationRequestApp*>(shown) != nullptr, location);
    EXPECT_EQ(dynamic_cast<app::WindowsFamilyApp*>(shown) != nullptr, !location);
  }
  EXPECT_EQ(app::locationRequestId({"--family-location", kId}), QString(kId));
}

TEST_F(DashboardTest, StoredThemeIsReadExactly) {
  // The match is exact and case-sensitive: "dark" gives Dark, while "Dark", "x" and the empty
  // string fall back to System instead of failing.
  const std::pair<const char*, ThemeMode> cases[] = {
      {"dark", ThemeMode::Dark},   {"light", ThemeMode::Light}, {"system", ThemeMode::System},
      {"Dark", ThemeMode::System}, {"x", ThemeMode::System},    {"", ThemeMode::System},
  };
  for (const auto& [stored, mode] : cases) {
    runTask(app::AsyncPreferences::setString(app::ThemeModeStore::kKey, stored));
    EXPECT_EQ(runTask(app::ThemeModeStore::load()), mode) << stored;
  }
  // A bool under the same key must not break the load. It ends in System, as does the removed key
  // below.
  runTask(app::AsyncPreferences::setBool(app::ThemeModeStore::kKey, true));  // another kind
  EXPECT_EQ(runTask(app::ThemeModeStore::load()), ThemeMode::System);
  runTask(app::AsyncPreferences::remove(app::ThemeModeStore::kKey));
  EXPECT_EQ(runTask(app::ThemeModeStore::load()), ThemeMode::System);
}

TEST_F(DashboardTest, StoredDarkStartsDarkOnALightDesktopAndAChoiceIsKept) {
  answerStatus(R"({"online":true,"locked":true})");
  runTask(app::AsyncPreferences::setString(app::ThemeModeStore::kKey, "dark"));
  {
    // The shell reads the stored mode asynchronously, so the test waits for Dark instead of
    // checking right after construction. The inner scope destroys this shell before the second one
    // starts, which leaves the preferences as the way the choice reaches it.
    app::WindowsFamilyApp shell({service_, relay_, location_, QString()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.themeMode() == ThemeMode::Dark; }));
    EXPECT_TRUE(FamilyTheme::instance().dark());
    shell.setTheme(ThemeMode::Light);
    // The shared theme has changed by the time setTheme returns, but the stored value is written
    // later, hence the wait on the preference below.
    EXPECT_FALSE(FamilyTheme::instance().dark());
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return runTask(app::AsyncPreferences::getString(app::ThemeModeStore::kKey)) == "light";
    }));
  }
  app::WindowsFamilyApp next({service_, relay_, location_, QString()});
  ASSERT_TRUE(QTest::qWaitFor([&] { return next.themeMode() == ThemeMode::Light; }));
}

TEST_F(DashboardTest, FirstStatusRequestWaitsForTheSplashToEnd) {
  // Declared before the shell, so that the fake timers are in place when the shell starts its
  // splash.
  FakeTimers timers;
  answerStatus(R"({"online":true,"locked":true})");
  app::WindowsFamilyApp shell({service_, relay_, location_, QString()});
  EXPECT_EQ(shell.windowTitle(), "Orvanta Nest");
  settle();
  // One millisecond short of the splash time: the splash still shows, there is no home widget and
  // the service has not been asked. The last millisecond below brings all three changes.
  timers.advance(app::WindowsFamilyApp::kSplashTime - std::chrono::milliseconds(1));
  settle();
  EXPECT_TRUE(shell.showSplash());
  EXPECT_EQ(shell.home(), nullptr);
  EXPECT_EQ(service_.count("--status"), 0);
  timers.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return service_.count("--status") == 1; }));
  EXPECT_FALSE(shell.showSplash());
  ASSERT_NE(shell.home(), nullptr);
  // The scripted reply must also reach the new home's state, which ends its loading.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.home()->state().loading(); }));
}

}  // namespace
}  // namespace orvanta::testing
