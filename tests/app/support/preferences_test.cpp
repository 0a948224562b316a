#include <gtest/gtest.h>

#include <QFile>

#include "app/support/app_errors.h"
#include "app/support/async_preferences.h"
#include "app/support/legacy_preferences.h"
#include "app/support/preference_file.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

using testing::runTask;

class PreferencesTest : public ::testing::Test {
 protected:
  QString fileText() const {
    QFile file(folder_.file(QStringLiteral("preferences.json")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  testing::ScratchAppFolder folder_;
};

TEST_F(PreferencesTest, ValuesSurviveARestartOfTheProcessState) {
  runTask(
      AsyncPreferences::setString(QStringLiteral("windows_family_theme"), QStringLiteral("dark")));
  runTask(AsyncPreferences::setBool(QStringLiteral("flag"), true));
  PreferenceFile::reload();
  EXPECT_EQ(runTask(AsyncPreferences::getString(QStringLiteral("windows_family_theme"))),
            QStringLiteral("dark"));
  EXPECT_EQ(runTask(AsyncPreferences::getBool(QStringLiteral("flag"))), true);
  EXPECT_EQ(runTask(AsyncPreferences::getString(QStringLiteral("absent"))), std::nullopt);
  runTask(AsyncPreferences::remove(QStringLiteral("flag")));
  EXPECT_EQ(runTask(AsyncPreferences::getBool(QStringLiteral("flag"))), std::nullopt);
}

TEST_F(PreferencesTest, TheTwoInterfacesKeepSeparateKeys) {
  LegacyPreferences::setString(QStringLiteral("windows_child_login_pin"), QStringLiteral("legacy"));
  EXPECT_EQ(runTask(AsyncPreferences::getString(QStringLiteral("windows_child_login_pin"))),
            std::nullopt);
  runTask(AsyncPreferences::setString(QStringLiteral("windows_child_login_pin"),
                                      QStringLiteral("current")));
  EXPECT_EQ(LegacyPreferences::getString(QStringLiteral("windows_child_login_pin")),
            QStringLiteral("legacy"));
  EXPECT_TRUE(fileText().contains(QStringLiteral("\"legacy.windows_child_login_pin\":\"legacy\"")));
}

TEST_F(PreferencesTest, AValueOfAnotherKindIsAFormatError) {
  runTask(AsyncPreferences::setString(QStringLiteral("k"), QStringLiteral("yes")));
  EXPECT_THROW(runTask(AsyncPreferences::getBool(QStringLiteral("k"))), FormatError);
  LegacyPreferences::setBool(QStringLiteral("k"), true);
  EXPECT_THROW(LegacyPreferences::getString(QStringLiteral("k")), FormatError);
}

TEST_F(PreferencesTest, ADamagedFileIsNeverOverwritten) {
  {
    QFile file(folder_.file(QStringLiteral("preferences.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"k\":\"v\"");
  }
  EXPECT_THROW(runTask(AsyncPreferences::getString(QStringLiteral("k"))), FormatError);
  EXPECT_THROW(runTask(AsyncPreferences::setString(QStringLiteral("other"), QStringLiteral("x"))),
               FormatError);
  EXPECT_EQ(fileText(), QStringLiteral("{\"k\":\"v\""));
}

}  // namespace
}  // namespace orvanta::app
