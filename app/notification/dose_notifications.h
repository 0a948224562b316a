#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

#include "app/notification/notification_service.h"
#include "app/support/json.h"

namespace orvanta::app {

// The dose notifications with their take, skip and snooze actions.
class NotifService {
 public:
  static constexpr const char* kTake = "action_take";
  static constexpr const char* kSkip = "action_skip";
  static constexpr const char* kSnooze = "action_snooze";
  // Called with the action id ("tap" for the body) and the decoded payload.
  using TapCallback = std::function<QCoro::Task<>(QString action, Json payload)>;

  static NotifService& I();

  // Sets the local zone, keeps `onTap` and starts hearing responses.
  QCoro::Task<> init(TapCallback onTap = {});
  // StateError before init has set the local zone in this process.
  QCoro::Task<> scheduleDoseNotification(int id, QDateTime doseTime, QString payload);
  // The same dose again 10 minutes from now.
  QCoro::Task<> snooze(int id, QString payload);
  QCoro::Task<> cancel(int id);
  static QString payload(std::int64_t medicineId, std::int64_t doseEventId);

  // What a response does while the app runs.
  QCoro::Task<> onNotificationResponse(NotificationResponse response);

 private:
  TapCallback onTap_;
  bool zoneSet_ = false;
};

// The payload's object; anything else gives an empty object.
Json decodePayload(const QString& text);

// 31-bit FNV-1a of "dose|<medicine id>|<ISO time>": the same for every notification of a dose.
int notifIdall(std::int64_t medicineId, const QDateTime& doseTime);

// The foreground actions on the stored dose: a take lowers the stock by the dose (not below 0)
// and marks the dose taken, a skip marks it skipped; no stock rule, call or report.
class BgActions {
 public:
  static QCoro::Task<> handle(QString action, Json payload);
};

// A response delivered while the app is in the background. A take is kept as the pending
// action, carried out when the app next runs.
QCoro::Task<> medicinenotify(NotificationResponse response);
void notificationTapBackground(NotificationResponse response);
// Carries out the pending action, if any, once.
QCoro::Task<> processPendingMedicineAction();

}  // namespace orvanta::app
