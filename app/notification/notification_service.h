#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace orvanta::app {

enum class NotificationImportance { normal, high, max };
enum class NotificationPriority { normal, high };

// How a scheduled notification repeats after it has shown: never, or when the clock time (and
// the weekday, day of month or date) comes round again.
enum class NotificationRepeat { none, time, dayOfWeekAndTime, dayOfMonthAndTime, dateAndTime };

// Where and how a notification shows. The other phone platform gets its default details, plus
// `categoryId` when one is given.
struct NotificationDetails {
  QString channelId{};
  QString channelName{};
  QString channelDescription{};  // empty: none
  NotificationImportance importance = NotificationImportance::normal;
  NotificationPriority priority = NotificationPriority::normal;
  QString smallIcon{};      // empty: the default icon
  QString largeIconPath{};  // an image file; empty: none
  QString ticker{};
  QStringList actionIds{};  // one button per id
  QString categoryId{};
};

struct Notification {
  int id = 0;  // 0 to 2^31 - 1; a new notification replaces one with the same id
  QString title{};
  QString body{};
  NotificationDetails details;
  QString payload{};
};

// A tap on a notification (empty `actionId`) or on one of its buttons.
struct NotificationResponse {
  int id = 0;
  QString actionId{};
  QString payload{};
};

// The phone's local notifications. The platform form (platformNotificationService) has no
// implementation on this platform: every call fails as a missing plug-in does.
class NotificationService {
 public:
  using ResponseHandler = std::function<void(const NotificationResponse&)>;

  virtual ~NotificationService() = default;
  // Default settings for both phone platforms; `onResponse` hears responses while the app runs.
  virtual QCoro::Task<> initialize(ResponseHandler onResponse) = 0;
  virtual QCoro::Task<> show(Notification notification) = 0;
  // `at` carries the zone the time was planned in.
  virtual QCoro::Task<> schedule(Notification notification, QDateTime at,
                                 NotificationRepeat repeat) = 0;
  // Removes a shown notification and drops a scheduled one.
  virtual QCoro::Task<> cancel(int id) = 0;
  // Removes every notification of the app, shown or scheduled.
  virtual QCoro::Task<> cancelAll() = 0;
  // Creates the channel (or replaces its name) on the phone platform that has channels.
  virtual QCoro::Task<> createChannel(QString id, QString name) = 0;
};

NotificationService& platformNotificationService();

// The service every caller uses; the platform form unless a test installed another.
NotificationService& currentNotificationService();
void setCurrentNotificationService(NotificationService* service);

}  // namespace orvanta::app
