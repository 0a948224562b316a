#include <gtest/gtest.h>

#include <QFile>

#include "app/support/app_errors.h"
#include "app/support/legacy_preferences.h"
#include "app/support/preference_file.h"
#include "platform/fs/files.h"
#include "tests/support/app/app_test_environment.h"

namespace orvanta::app {
namespace {

class PhonePreferencesTest : public ::testing::Test {
 protected:
  testing::ScratchAppFolder folder_;
};

TEST_F(PhonePreferencesTest, KeysAreFoundByPrefixWithinTheLegacyInterfaceOnly) {
  LegacyPreferences::setString("family_pending_policy_a", "1");
  LegacyPreferences::setString("owner_name", "Sam");
  LegacyPreferences::setString("family_pending_policy_b", "2");
  PreferenceFile::setValue("family_pending_policy_not_legacy", "3");
  EXPECT_EQ(LegacyPreferences::keysStartingWith("family_pending_policy_"),
            (QStringList{"family_pending_policy_a", "family_pending_policy_b"}));
  EXPECT_EQ(LegacyPreferences::keysStartingWith({}).size(), 3);
  EXPECT_TRUE(LegacyPreferences::keysStartingWith("nothing_").isEmpty());
}

TEST_F(PhonePreferencesTest, ListsOfTextsRoundTripAndAnythingElseIsAFormatError) {
  LegacyPreferences::setStringList("family_ws_offline_outbox_v1",
                                   {"{\"type\":\"lock_phone\"}", ""});
  EXPECT_EQ(LegacyPreferences::getStringList("family_ws_offline_outbox_v1"),
            (QStringList{"{\"type\":\"lock_phone\"}", ""}));
  EXPECT_EQ(LegacyPreferences::getStringList("absent"), std::nullopt);
  LegacyPreferences::set("mixed", Json::array({"a", 1}));
  EXPECT_THROW(LegacyPreferences::getStringList("mixed"), FormatError);
  LegacyPreferences::setString("text", "a");
  EXPECT_THROW(LegacyPreferences::getStringList("text"), FormatError);
}

TEST_F(PhonePreferencesTest, ReloadSeesWhatAnotherContextStored) {
  LegacyPreferences::setString("fcm_token", "old");
  // Another process (a background entry) rewrites the file behind this one's cache.
  Json other = Json::object();
  other["legacy.fcm_token"] = "new";
  ASSERT_TRUE(
      platform::ReplaceFileDurably(folder_.file("preferences.json").toStdString(), other.dump()));
  EXPECT_EQ(LegacyPreferences::getString("fcm_token"), "old");
  LegacyPreferences::reload();
  EXPECT_EQ(LegacyPreferences::getString("fcm_token"), "new");
}

}  // namespace
}  // namespace orvanta::app
