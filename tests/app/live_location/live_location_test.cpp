#include "app/backend/app_config.h"
#include "app/services/database_helper.h"
#include "app/support/app_errors.h"
#include "app/support/legacy_preferences.h"
#include "app/tracking/live_location_sharing.h"
#include "tests/app/notification/recording_services.h"
#include "tests/support/app/disk_database.h"
#include "tests/support/app/fake_timers.h"
#include "tests/support/app/run_task.h"
#include "tests/support/relay_peer/relay_peer_fixture.h"

namespace orvanta::testing {
namespace {

using app::Json;
using app::LegacyPreferences;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr const char* kLiveKey = "live+key/only";

class LiveLocationTest : public RelayPeerTest {
 protected:
  LiveLocationTest() {
    app::AppSettings settings = app::AppConfig::current();
    settings.liveLocationAccessKey = QLatin1String(kLiveKey);
    folder_.setSettings(settings);
    timers_.clock().SetUnixSeconds(1767254400);
    LegacyPreferences::setString(QStringLiteral("fcm_token"), QStringLiteral("t9"));
  }
  void TearDown() override {
    sharing().stopSendingLocation();
    RelayPeerTest::TearDown();
  }
  static app::LiveLocationSharing& sharing() { return app::LiveLocationSharing::instance(); }

  // A request as the push entry records it, then the start of its sharing.
  void request(const QString& parentId, bool oneWay) {
    LegacyPreferences::setBool(QStringLiteral("start_tracking"), true);
    LegacyPreferences::setString(QStringLiteral("sender"), QStringLiteral("Dad"));
    LegacyPreferences::setString(QStringLiteral("parentid"), parentId);
    LegacyPreferences::setBool(QStringLiteral("locationonewaykey"), oneWay);
    const Json data{{"sender", "Dad"}, {"parentid", app::toUtf8(parentId)}, {"name", "Sam"}};
    sharing().config(data);
    settle(sharing().onStartService(data));
  }
  // Runs the task to its end, with fake time moving while the sockets work in real time.
  void settle(QCoro::Task<> task) {
    for (int step = 0; step < 200 && !task.isReady(); ++step) {
      waitUntil([&] { return task.isReady(); }, 20);
      timers_.advance(milliseconds(100));
    }
    runTask(std::move(task));
  }
  // Moves fake time on by whole seconds, letting the sockets work after each.
  void pass(int secs) {
    for (int i = 0; i < secs; ++i) {
      timers_.advance(seconds(1));
      waitUntil([] { return false; }, 2);
    }
  }
  QList<Json> sent(const char* type) const {
    QList<Json> frames;
    for (const auto& r : peer_->received()) {
      if (r.frame.is_object() && r.frame.value("type", "") == type) frames.append(r.frame);
    }
    return frames;
  }
  std::vector<Json> logRows() {
    return runTask(app::DatabaseHelper::instance().database())
        ->rawQuery("SELECT status, message FROM location_request_log ORDER BY id");
  }

  FakeTimers timers_;
  ScratchDiskDatabase database_;
  RecordingNotifications notifications_;
};

TEST_F(LiveLocationTest, SharingEndsWithDoneAfterFiveMinutes) {
  request(QStringLiteral("p1"), true);
  EXPECT_TRUE(sharing().locationTracking());
  EXPECT_EQ(sharing().nameTracking(), QStringLiteral("Sam Dad"));
  ASSERT_EQ(logRows().size(), 1u);
  EXPECT_EQ(logRows().front()["status"], "✅ Access Granted: Parent token verified successfully");

  pass(298);
  EXPECT_EQ(sharing().remainingSeconds(), 2) << "one second less per tick";
  EXPECT_TRUE(sent("done").isEmpty());
  pass(3);
  ASSERT_TRUE(waitUntil([&] { return !sent("done").isEmpty(); }));
  EXPECT_EQ(sent("done").front(), Json({{"type", "done"}, {"childId", "p1t9"}}));
  for (const auto& r : peer_->received()) {
    EXPECT_EQ(r.query, QStringLiteral("authKey=live%2Bkey%2Fonly"));
  }
  pass(1);
  EXPECT_FALSE(sharing().locationTracking());
  EXPECT_EQ(sharing().remainingSeconds(), 0);
  EXPECT_EQ(LegacyPreferences::getBool(QStringLiteral("start_tracking")), false);
  EXPECT_FALSE(LegacyPreferences::get(QStringLiteral("sender")).has_value());
  EXPECT_GE(notifications_.cancelledAll, 1);
  EXPECT_EQ(peer_->waitUntilNoneOpen(), 0) << "no live-location socket stays open";
}

TEST_F(LiveLocationTest, SecondRequestWithinFiveMinutesRunsItsFullTime) {
  request(QStringLiteral("p1"), true);
  pass(200);
  request(QStringLiteral("p1"), true);
  pass(150);  // past the first request's five minutes
  EXPECT_TRUE(sent("done").isEmpty()) << "the first request's end must not end the second";
  EXPECT_TRUE(sharing().locationTracking());
  pass(160);
  ASSERT_TRUE(waitUntil([&] { return !sent("done").isEmpty(); }));
  pass(1);
  EXPECT_EQ(sent("done").size(), 1);
  EXPECT_EQ(peer_->waitUntilNoneOpen(), 0);
}

TEST_F(LiveLocationTest, UnlinkedParentIsDenied) {
  LegacyPreferences::setStringList(QStringLiteral("child_devices"),
                                   {QStringLiteral("Mom|p2|555"), QStringLiteral("p1")});
  request(QStringLiteral("p1"), false);
  ASSERT_TRUE(waitUntil([&] { return !sent("tracking_denied").isEmpty(); }));
  EXPECT_EQ(sent("tracking_denied").front(),
            Json({{"type", "tracking_denied"}, {"reason", "unauthorized"}, {"childId", "p1t9"}}));
  EXPECT_EQ(logRows().front()["status"], "⛔ Access Denied: Parent token validation failed");
  EXPECT_FALSE(sharing().locationTracking());
  EXPECT_EQ(LegacyPreferences::getBool(QStringLiteral("start_tracking")), false);
  EXPECT_EQ(peer_->waitUntilNoneOpen(), 0);

  request(QStringLiteral("p2"), false);
  EXPECT_TRUE(sharing().locationTracking()) << "a linked parent is accepted";
}

TEST(LiveLocationSettingsTest, BothNamesAreRefusedOnThisPlatform) {
  for (auto configure : {&app::LiveLocationSharing::configureLocationSettings,
                         &app::LiveLocationSharing::configureLocationSettingsforground}) {
    try {
      runTask(configure());
      ADD_FAILURE() << "not refused";
    } catch (const app::UnsupportedError& error) {
      EXPECT_EQ(error.message(), "This function is for Android only");
    }
  }
}

}  // namespace
}  // namespace orvanta::testing
