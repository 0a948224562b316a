#include "app/backend/app_config.h"
#include "app/family/phone/family_ws_service.h"
#include "app/services/background_entries.h"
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

struct PushCase {
  const char* name;
  const char* data;         // the push's data
  const char* storedBlock;  // "duration|expiry", or "" for none
  bool refused;             // the handler fails with a type error
  int inboxRows;
  // Preferences afterwards: key=value (JSON), key=- for absent.
  std::vector<std::pair<const char*, const char*>> prefsAfter;
  const char* sentType;  // a frame the relay gets, or "" for none
  bool notificationsCleared;
};

constexpr const char* kRequest =
    R"({"type":"start_tracking","receiver":"t9","parentid":"p1","sender":"Dad","name":"Sam"})";

class BackgroundPushTest : public RelayPeerTest, public ::testing::WithParamInterface<PushCase> {
 protected:
  BackgroundPushTest() {
    timers_.clock().SetUnixSeconds(1767254400);  // 2026-01-01 08:00 UTC
    LegacyPreferences::setString(QStringLiteral("fcm_token"), QStringLiteral("t9"));
    // A sharing already running.
    LegacyPreferences::setBool(QStringLiteral("start_tracking"), true);
    LegacyPreferences::setString(QStringLiteral("sender"), QStringLiteral("Mum"));
  }
  void TearDown() override {
    app::LiveLocationSharing::instance().stopSendingLocation();
    RelayPeerTest::TearDown();
  }
  void settle(QCoro::Task<> task) {
    for (int step = 0; step < 200 && !task.isReady(); ++step) {
      waitUntil([&] { return task.isReady(); }, 20);
      timers_.advance(std::chrono::milliseconds(100));
    }
    runTask(std::move(task));
  }
  std::int64_t inboxRows() { return runTask(app::DatabaseHelper::instance().all()).size(); }
  QStringList sentTypes() const {
    QStringList types;
    for (const auto& r : peer_->received()) {
      if (r.frame.is_object()) types.append(QString::fromStdString(r.frame.value("type", "")));
    }
    return types;
  }

  FakeTimers timers_;
  ScratchDiskDatabase database_;
  RecordingNotifications notifications_;
  std::unique_ptr<app::FamilyWsService> relay_ = std::make_unique<app::FamilyWsService>();
};

TEST_P(BackgroundPushTest, PushToEffects) {
  const PushCase& c = GetParam();
  const QString block = QString::fromLatin1(c.storedBlock);
  if (!block.isEmpty()) {
    LegacyPreferences::setString(QStringLiteral("permission_block_tracking_duration"),
                                 block.section(QLatin1Char('|'), 0, 0));
    LegacyPreferences::setString(QStringLiteral("permission_block_tracking_expires_at"),
                                 block.section(QLatin1Char('|'), 1, 1));
  }
  app::RemotePushMessage push;
  push.data = Json::parse(c.data);

  if (c.refused) {
    EXPECT_THROW(settle(app::BackgroundEntries::firebaseBackgroundHandler(push, relay_.get())),
                 app::TypeError);
  } else {
    settle(app::BackgroundEntries::firebaseBackgroundHandler(push, relay_.get()));
  }

  EXPECT_EQ(inboxRows(), c.inboxRows);
  for (const auto& [key, value] : c.prefsAfter) {
    const auto stored = LegacyPreferences::get(QLatin1String(key));
    if (std::string(value) == "-") {
      EXPECT_FALSE(stored.has_value()) << key;
    } else {
      EXPECT_EQ(stored, std::optional<Json>(Json::parse(value))) << key;
    }
  }
  if (*c.sentType) {
    ASSERT_TRUE(waitUntil([&] { return sentTypes().contains(QLatin1String(c.sentType)); }));
  } else {
    EXPECT_TRUE(sentTypes().isEmpty());
  }
  EXPECT_EQ(notifications_.cancelledAll, c.notificationsCleared ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, BackgroundPushTest,
    ::testing::Values(
        PushCase{"FamilyCommand",
                 R"({"type":"family_command","family_command":"{\"type\":\"lock_phone\"}"})",
                 "",
                 false,
                 0,
                 {{"start_tracking", "true"}, {"sender", R"("Mum")"}},
                 "",
                 false},
        PushCase{"OtherReceiverLeavesTheRunningSharing",
                 R"({"type":"start_tracking","receiver":"other","parentid":"p1","sender":"Dad"})",
                 "",
                 false,
                 1,
                 {{"start_tracking", "true"}, {"sender", R"("Mum")"}, {"parentid", "-"}},
                 "",
                 false},
        PushCase{"PlainPushLeavesTheRunningSharing",
                 R"({"title":"hi"})",
                 "",
                 false,
                 1,
                 {{"start_tracking", "true"}, {"sender", R"("Mum")"}},
                 "",
                 false},
        PushCase{"RequestWithoutBlock",
                 kRequest,
                 "",
                 false,
                 1,
                 {{"start_tracking", "true"},
                  {"sender", R"("Dad")"},
                  {"parentid", R"("p1")"},
                  {"durationkey", R"("")"},
                  {"locationonewaykey", "false"}},
                 "",
                 false},
        PushCase{"BlockedRequest",
                 kRequest,
                 "30 minutes|2026-01-01T09:00:00.000",
                 false,
                 1,
                 {{"start_tracking", "false"}, {"sender", "-"}},
                 "tracking_blocked",
                 true},
        PushCase{"BlockOver",
                 kRequest,
                 "30 minutes|2026-01-01T07:00:00.000",
                 false,
                 1,
                 {{"start_tracking", "true"},
                  {"durationkey", "-"},
                  {"expiryStringkey", "-"},
                  {"permission_block_tracking_duration", "-"},
                  {"permission_block_tracking_expires_at", "-"},
                  {"permission_block_tracking_temporarily", "false"}},
                 "",
                 false},
        PushCase{"ExpiryThatDoesNotParse",
                 kRequest,
                 "30 minutes|soon",
                 false,
                 1,
                 {{"start_tracking", "true"}, {"permission_block_tracking_duration", "-"}},
                 "",
                 false},
        PushCase{"MissingSenderWritesNothing",
                 R"({"type":"start_tracking","receiver":"t9","parentid":"p1"})",
                 "",
                 true,
                 1,
                 {{"start_tracking", "true"}, {"sender", R"("Mum")"}, {"parentid", "-"}},
                 "",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RelayPeerTest, OpenedPushKeepsItsPayload) {
  app::BackgroundEntries::openApp(Json{{"payload", "med:7"}});
  EXPECT_EQ(app::BackgroundEntries::lastPushPayload(), QStringLiteral("med:7"));
  app::BackgroundEntries::openApp(Json{{"payload", 7}});
  EXPECT_FALSE(app::BackgroundEntries::lastPushPayload().has_value());
}

}  // namespace
}  // namespace orvanta::testing
