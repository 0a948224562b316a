#include <gtest/gtest.h>

#include "app/services/database_helper.h"
#include "app/support/legacy_preferences.h"
#include "tests/app/phone_relay/phone_relay_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Json;
using std::chrono::milliseconds;

constexpr const char* kOther = "child-two-token-cccccccccccccc";

class ChildPolicyRetryTest : public PhoneRelayTest {
 protected:
  static QString key(const char* commandId) {
    return QStringLiteral("family_pending_policy_") + QLatin1String(commandId);
  }
  static void storePending(const char* commandId, const std::string& text) {
    app::LegacyPreferences::setString(key(commandId), QString::fromStdString(text));
  }
  static Json policy(const char* type, const char* childId, const char* commandId,
                     const Json& timestamp) {
    return {
        {"type", type}, {"childId", childId}, {"commandId", commandId}, {"timestamp", timestamp}};
  }
};

TEST_F(ChildPolicyRetryTest, TheRetryDropsStaleEntriesAndSendsTheRestOldestFirst) {
  database_.addChild(kChildToken);
  database_.addChild(kOther);
  database_.addChild("expired-child-token-dddddddddd");
  runTask(app::DatabaseHelper::instance().markChildDeviceExpiredByToken(
      "expired-child-token-dddddddddd"));
  const Json newest = policy("set_daily_limit", kChildToken, "p1", 3000);
  const Json oldest = policy("set_app_limit", kOther, "p2", 1000);
  const Json middle = policy("set_app_schedule", kOther, "p7", 2000);
  storePending("p1", newest.dump());
  storePending("p2", oldest.dump());
  storePending("p3",
               policy("set_downtime_schedule", "unlinked-child-token-eeeeeeee", "p3", 500).dump());
  storePending("p4", "not json");
  storePending(
      "p5", policy("set_daily_limit", kChildToken, "p5", 2000.0).dump());  // a real, not an integer
  storePending("p6", policy("lock_phone", kChildToken, "p6", 100).dump());
  storePending("p8", policy("set_daily_limit", "expired-child-token-dddddddddd", "p8", 100).dump());
  storePending("p9", Json({{"type", "set_daily_limit"}, {"childId", 7}, {"timestamp", 1}}).dump());
  app::LegacyPreferences::setBool(key("p10"), true);
  storePending("p7", middle.dump());
  becomeParent();
  ASSERT_TRUE(connect());

  const auto frames = framesOf(1, 8);
  ASSERT_EQ(frames.size(), 8);  // register, a pair per child not expired, then the kept policies
  EXPECT_EQ(frames.mid(5), (QList<Json>{oldest, middle, newest}));
  EXPECT_EQ(app::LegacyPreferences::keysStartingWith("family_pending_policy_"),
            (QStringList{key("p1"), key("p2"), key("p7")}));
}

TEST_F(ChildPolicyRetryTest, AnAcknowledgedPolicyIsNotResentAndTheRetryStopsWhenOffline) {
  database_.addChild(kChildToken);
  storePending("p1", policy("set_daily_limit", kChildToken, "p1", 1).dump());
  becomeParent();
  ASSERT_TRUE(connect());
  ASSERT_EQ(framesOf(1, 4).size(), 4);
  app::LegacyPreferences::remove(key("p1"));  // the child's acknowledgement removes it
  timers_.advance(milliseconds(30000));
  EXPECT_FALSE(waitUntil([&] { return peer_->familyFramesOf(1).size() > 4; }, 300));

  storePending("p2", policy("set_daily_limit", kChildToken, "p2", 2).dump());
  peer_->dropFamilyConnections();
  ASSERT_TRUE(waitUntil([&] { return !service_->isConnected(); }));
  EXPECT_EQ(timers_.activeCount(), 1);  // the reconnect only: the retry timer went with the socket
}

}  // namespace
}  // namespace orvanta::testing
