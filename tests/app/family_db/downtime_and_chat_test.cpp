#include <gtest/gtest.h>

#include "app/family/family_db.h"
#include "app/support/app_errors.h"
#include "app/support/legacy_preferences.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

using testing::runTask;

class PreferenceBackedTest : public ::testing::Test {
 protected:
  FamilyDb& db = FamilyDb::instance();
  testing::ScratchAppFolder folder_;
};

TEST_F(PreferenceBackedTest, DowntimeDefaultsAndKeyBases) {
  EXPECT_EQ(runTask(db.getDowntimeSchedule(false)), (DowntimeSchedule{false, 1320, 360}));

  runTask(db.setDowntimeSchedule("", true, 1200, 420, false));
  runTask(db.setDowntimeSchedule("kid1", true, 60, 120, false));
  runTask(db.setDowntimeSchedule("kid1", false, 600, 700, true));

  EXPECT_EQ(LegacyPreferences::get("child_downtime_start_min"), Json(1200));
  EXPECT_EQ(LegacyPreferences::get("parent_child_downtime_kid1_end_min"), Json(120));
  EXPECT_EQ(LegacyPreferences::get("self_downtime_enabled"), Json(false));
  EXPECT_EQ(runTask(db.getDowntimeSchedule(false)), (DowntimeSchedule{true, 1200, 420}));
  EXPECT_EQ(runTask(db.getDowntimeSchedule(false, "kid1")), (DowntimeSchedule{true, 60, 120}));
  // Self mode reads its own keys whatever the child id; a child id of blanks is not empty.
  EXPECT_EQ(runTask(db.getDowntimeSchedule(true, "kid1")), (DowntimeSchedule{false, 600, 700}));
  EXPECT_EQ(runTask(db.getDowntimeSchedule(false, " ")), (DowntimeSchedule{false, 1320, 360}));
}

Json entry(const char* peer, int timestamp) {
  return Json{{"peer_id", peer},        {"sender_role", "child"},
              {"sender_name", "Kid"},   {"message", std::to_string(timestamp)},
              {"timestamp", timestamp}, {"is_me", 0}};
}

// Stores a log directly: one write instead of one per message.
void storeLog(const Json& log) {
  LegacyPreferences::setString(FamilyDb::kChatKey, toQString(log.dump()));
}

TEST_F(PreferenceBackedTest, ChatRepeatIsStoredOnceAndTheNewest200Stay) {
  runTask(db.addChatMessage(true, "hi", "p1", "Mum", "parent", 5));
  runTask(db.addChatMessage(true, "hi", "p1", "Another name", "parent", 5));  // name not compared
  runTask(db.addChatMessage(false, "hi", "p1", "Mum", "parent", 5));          // other direction
  const auto stored = parseJson(*LegacyPreferences::getString(FamilyDb::kChatKey));
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(
      stored[0].dump(),
      R"({"peer_id":"p1","sender_role":"parent","sender_name":"Mum","message":"hi","timestamp":5,"is_me":1})");

  Json full = Json::array();
  for (int i = 0; i < 200; ++i) full.push_back(entry("p2", i));
  storeLog(full);
  runTask(db.addChatMessage(false, "200", "p2", "Kid", "child", 200));
  const auto capped = parseJson(*LegacyPreferences::getString(FamilyDb::kChatKey));
  ASSERT_EQ(capped.size(), 200u);
  EXPECT_EQ(capped.front()["message"], "1");
  EXPECT_EQ(capped.back()["message"], "200");
}

TEST_F(PreferenceBackedTest, ChatMessagesOfOnePeerOldestFirstWithinTheLimit) {
  Json log = Json::array();
  for (int i = 130; i > 0; --i) log.push_back(entry("p1", i));
  log.push_back(entry("p2", 500));
  log.push_back(entry(" p1", 600));
  storeLog(log);

  const auto recent = runTask(db.getChatMessages("p1"));
  ASSERT_EQ(recent.size(), 120);
  EXPECT_EQ(recent.front()["timestamp"], 11);
  EXPECT_EQ(recent.back()["timestamp"], 130);
  const auto last20 = runTask(db.getChatMessages("p1", 20));
  ASSERT_EQ(last20.size(), 20);
  EXPECT_EQ(last20.front()["timestamp"], 111);
  EXPECT_EQ(runTask(db.getChatMessages("p1", 0)).size(), 0);
  EXPECT_EQ(runTask(db.getChatMessages("   ")).size(), 0);
  EXPECT_EQ(runTask(db.getChatMessages(" p1")).size(), 1);
}

TEST_F(PreferenceBackedTest, CorruptChatLogFailsAdditionsAndReadsAsEmpty) {
  for (const char* corrupt : {"{not json", "{\"peer_id\":\"p1\"}", "[1, 2]"}) {
    LegacyPreferences::setString(FamilyDb::kChatKey, corrupt);
    EXPECT_THROW(runTask(db.addChatMessage(true, "hi", "p1", "Mum", "parent", 1)), FormatError)
        << corrupt;
    EXPECT_EQ(LegacyPreferences::getString(FamilyDb::kChatKey), QString::fromUtf8(corrupt));
  }
  LegacyPreferences::setString(FamilyDb::kChatKey,
                               "[1, {\"peer_id\":\"p1\",\"timestamp\":\"soon\"}]");
  EXPECT_EQ(runTask(db.getChatMessages("p1")).size(), 0);
  LegacyPreferences::setString(FamilyDb::kChatKey, "[1, {\"peer_id\":\"p1\"}]");
  EXPECT_EQ(runTask(db.getChatMessages("p1")).size(), 1);  // non-objects skipped, no time is 0
}

}  // namespace
}  // namespace orvanta::app
