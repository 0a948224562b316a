#include "app/notification/dose_notifications.h"

#include <QTimeZone>

#include "app/support/app_errors.h"
#include "app/support/host_channel.h"
#include "app/support/legacy_preferences.h"
#include "tests/app/medicine/medicine_fixture.h"
#include "tests/app/notification/recording_services.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::DoseStatus;
using app::NotifService;

class DoseNotificationsTest : public MedicineTest {
 protected:
  DoseNotificationsTest() {
    host_.answer(QLatin1String(app::HostChannel::kFlashlight), QStringLiteral("getIanaTimezone"),
                 "Europe/Berlin");
  }
  ~DoseNotificationsTest() override { runTask(NotifService::I().init()); }

  app::NotificationResponse response(const QString& action, const app::DoseEvent& dose) {
    return {1, action, NotifService::payload(dose.medicineId, *dose.id)};
  }
  static std::optional<QString> pending() {
    return app::LegacyPreferences::getString(QStringLiteral("pending_med_action"));
  }

  RecordingNotifications notifications_;
};

struct ForegroundTake {
  double stock;
  double amount;
  double stockAfter;
};

class ForegroundTakeTest : public DoseNotificationsTest,
                           public ::testing::WithParamInterface<ForegroundTake> {};

// A take from the notification happened whatever the stock says: it is never refused, the
// stock does not go below 0, and nothing else is called.
TEST_P(ForegroundTakeTest, LowersTheStockToNoLessThanZeroAndMarksTheDoseTaken) {
  runTask(NotifService::I().init());
  const std::int64_t id = addMedicine(GetParam().stock);
  const app::DoseEvent taken = addDose(id, GetParam().amount);

  runTask(NotifService::I().onNotificationResponse(response(QStringLiteral("action_take"), taken)));
  EXPECT_DOUBLE_EQ(medicine(id).stock, GetParam().stockAfter);
  const app::DoseEvent stored = dose(*taken.id);
  EXPECT_EQ(stored.status, DoseStatus::taken);
  ASSERT_TRUE(stored.takenAt.has_value());
  EXPECT_EQ(stored.takenAt->toMSecsSinceEpoch(), timers_.clock().UnixMilliseconds());
  EXPECT_TRUE(snackBars_.isEmpty());
  EXPECT_TRUE(medicineCalls().isEmpty());

  runTask(NotifService::I().onNotificationResponse(response(QStringLiteral("action_take"), taken)));
  EXPECT_DOUBLE_EQ(medicine(id).stock, GetParam().stockAfter) << "a dose is taken once";
}

INSTANTIATE_TEST_SUITE_P(Stocks, ForegroundTakeTest,
                         ::testing::Values(ForegroundTake{3, 1, 2}, ForegroundTake{0.5, 1, 0},
                                           ForegroundTake{0, 2, 0}, ForegroundTake{1, 1, 0}));

TEST_F(DoseNotificationsTest, ForegroundSkipAndTapReachTheTapCallback) {
  QStringList heard;
  runTask(NotifService::I().init([&](QString action, app::Json payload) -> QCoro::Task<> {
    heard.append(action + QLatin1Char(' ') + app::toQString(app::dumpJson(payload)));
    co_return;
  }));
  const std::int64_t id = addMedicine(3);
  const app::DoseEvent first = addDose(id, 1);
  runTask(NotifService::I().onNotificationResponse(response(QStringLiteral("action_take"), first)));

  const app::DoseEvent second = addDose(id, 1);
  runTask(NotifService::I().onNotificationResponse(response(QString(), second)));
  runTask(
      NotifService::I().onNotificationResponse(response(QStringLiteral("action_skip"), second)));
  EXPECT_EQ(dose(*second.id).status, DoseStatus::skipped);
  EXPECT_DOUBLE_EQ(medicine(id).stock, 2) << "a skip and a tap leave the stock";
  EXPECT_EQ(heard,
            QStringList({QStringLiteral(R"(action_take {"medicineId":1,"doseEventId":1})"),
                         QStringLiteral(R"(tap {"medicineId":1,"doseEventId":2})"),
                         QStringLiteral(R"(action_skip {"medicineId":1,"doseEventId":2})")}));
}

TEST_F(DoseNotificationsTest, BackgroundTakeIsKeptAndCarriedOutOnTheNextStart) {
  const std::int64_t id = addMedicine(5);
  const app::DoseEvent taken = addDose(id, 2);

  runTask(app::medicinenotify(response(QStringLiteral("action_take"), taken)));
  EXPECT_DOUBLE_EQ(medicine(id).stock, 5);
  EXPECT_EQ(dose(*taken.id).status, DoseStatus::pending);
  EXPECT_EQ(pending(),
            QStringLiteral(
                R"({"action":"action_take","payload":"{\"medicineId\":1,\"doseEventId\":1}"})"));

  runTask(app::processPendingMedicineAction());
  EXPECT_DOUBLE_EQ(medicine(id).stock, 3);
  EXPECT_EQ(dose(*taken.id).status, DoseStatus::taken);
  EXPECT_FALSE(pending().has_value());
  runTask(app::processPendingMedicineAction());
  EXPECT_DOUBLE_EQ(medicine(id).stock, 3) << "carried out once";
}

TEST_F(DoseNotificationsTest, BackgroundSnoozeAndSkip) {
  runTask(NotifService::I().init());
  const std::int64_t id = addMedicine(5);
  const app::DoseEvent snoozed = addDose(id, 1);
  const int notificationId = app::notifIdall(id, snoozed.scheduledAt);

  runTask(app::medicinenotify(response(QStringLiteral("action_snooze"), snoozed)));
  EXPECT_EQ(notifications_.cancelled, QList<int>({notificationId}));
  ASSERT_TRUE(notifications_.scheduled.contains(notificationId));
  const auto& again = notifications_.scheduled[notificationId];
  EXPECT_EQ(again.at.toMSecsSinceEpoch(), timers_.clock().UnixMilliseconds() + 600000);
  EXPECT_EQ(again.at.timeZone().id(), "Europe/Berlin");
  EXPECT_EQ(again.notification.payload, QStringLiteral(R"({"medicineId":1,"doseEventId":1})"));
  EXPECT_EQ(again.notification.details.actionIds,
            QStringList({"action_take", "action_skip", "action_snooze"}));

  auto skip = app::medicinenotify(response(QStringLiteral("action_skip"), snoozed));
  drainEvents();
  timers_.advance(std::chrono::seconds(1));
  runTask(std::move(skip));
  EXPECT_EQ(dose(*snoozed.id).status, DoseStatus::skipped);

  app::DoseEvent missing = snoozed;
  missing.id = 99;
  EXPECT_THROW(runTask(app::medicinenotify(response(QStringLiteral("action_skip"), missing))),
               app::StateError);
}

TEST(DoseIds, StableNonNegativeAndPayloadsRead) {
  const QDateTime at = QDateTime::fromSecsSinceEpoch(1767254400);
  EXPECT_EQ(app::notifIdall(7, at), app::notifIdall(7, at));
  EXPECT_NE(app::notifIdall(7, at), app::notifIdall(8, at));
  EXPECT_NE(app::notifIdall(7, at), app::notifIdall(7, at.addSecs(60)));
  EXPECT_GE(app::notifIdall(7, at), 0);
  EXPECT_EQ(NotifService::payload(5, 9), QStringLiteral(R"({"medicineId":5,"doseEventId":9})"));
  EXPECT_EQ(app::decodePayload(QStringLiteral("[1]")), app::Json::object());
  EXPECT_EQ(app::decodePayload(QStringLiteral("not json")), app::Json::object());
}

}  // namespace
}  // namespace orvanta::testing
