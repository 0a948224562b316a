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

TEST_F(DoseNotificationsTest, ForegroundActionsFollowTheControllerAndReachTheTapCallback) {
  QStringList heard;
  runTask(NotifService::I().init([&](QString action, app::Json payload) -> QCoro::Task<> {
    heard.append(action + QLatin1Char(' ') + app::toQString(app::dumpJson(payload)));
    co_return;
  }));
  const std::int64_t id = addMedicine(0.5);
  const app::DoseEvent first = addDose(id, 1);

  runTask(NotifService::I().onNotificationResponse(response(QStringLiteral("action_take"), first)));
  EXPECT_EQ(snackBars_, QStringList({QStringLiteral("Insufficient stock")}));
  EXPECT_EQ(dose(*first.id).status, DoseStatus::pending);

  app::Medicine refilled = medicine(id);
  refilled.stock = 3;
  runTask(repo_.upsertMedicine(refilled));
  runTask(NotifService::I().onNotificationResponse(response(QStringLiteral("action_take"), first)));
  runTask(NotifService::I().onNotificationResponse(response(QStringLiteral("action_take"), first)));
  EXPECT_DOUBLE_EQ(medicine(id).stock, 2) << "taken once, with the controller's low-stock call";
  EXPECT_EQ(dose(*first.id).status, DoseStatus::taken);
  EXPECT_TRUE(medicineCalls().contains(
      QStringLiteral(R"(notifyCaregiver {"medId":"Ibuprofen","type":"stock"})")));

  const app::DoseEvent second = addDose(id, 1);
  runTask(NotifService::I().onNotificationResponse(response(QString(), second)));
  runTask(
      NotifService::I().onNotificationResponse(response(QStringLiteral("action_skip"), second)));
  EXPECT_EQ(dose(*second.id).status, DoseStatus::skipped);
  EXPECT_EQ(heard.size(), 5);
  EXPECT_EQ(heard.at(3), QStringLiteral(R"(tap {"medicineId":1,"doseEventId":2})"));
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
