#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "app/notification/alarm_service.h"
#include "app/notification/notification_service.h"

namespace orvanta::testing {

// "2026-03-01 08:00 +01:00": where a planned time falls on the clock of its own zone.
inline QString plannedTime(const QDateTime& at) {
  return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t"));
}

// Notifications that only record what was asked of them, installed for the fake's lifetime.
class RecordingNotifications : public app::NotificationService {
 public:
  RecordingNotifications() { app::setCurrentNotificationService(this); }
  ~RecordingNotifications() override { app::setCurrentNotificationService(nullptr); }

  struct Scheduled {
    app::Notification notification;
    QDateTime at;
    app::NotificationRepeat repeat;
  };

  QCoro::Task<> initialize(ResponseHandler) override {
    ++initialized;
    co_return;
  }
  QCoro::Task<> show(app::Notification notification) override {
    shown.append(notification);
    co_return;
  }
  QCoro::Task<> schedule(app::Notification notification, QDateTime at,
                         app::NotificationRepeat repeat) override {
    scheduled.insert(notification.id, {notification, at, repeat});
    co_return;
  }
  QCoro::Task<> cancel(int id) override {
    cancelled.append(id);
    scheduled.remove(id);
    co_return;
  }
  QCoro::Task<> cancelAll() override {
    ++cancelledAll;
    scheduled.clear();
    co_return;
  }

  QCoro::Task<> createChannel(QString id, QString name) override {
    channels.insert(id, name);
    co_return;
  }

  int initialized = 0;
  QMap<QString, QString> channels;  // name by id
  QList<app::Notification> shown;
  QMap<int, Scheduled> scheduled;  // what is still pending, by id
  QList<int> cancelled;
  int cancelledAll = 0;
};

// Alarms that only record what is armed, installed for the fake's lifetime.
class RecordingAlarms : public app::AlarmService {
 public:
  RecordingAlarms() { app::setCurrentAlarmService(this); }
  ~RecordingAlarms() override { app::setCurrentAlarmService(nullptr); }

  QCoro::Task<> oneShotAt(QDateTime at, int id, app::AlarmEntry entry) override {
    armed.insert(id, at);
    entries.insert(id, entry);
    co_return;
  }
  QCoro::Task<> cancel(int id) override {
    cancelled.append(id);
    armed.remove(id);
    co_return;
  }
  QCoro::Task<> requestExactAlarmPermission() override {
    ++permissionAsked;
    co_return;
  }

  // Armed alarms as "id at" lines, in id order.
  QStringList armedLines() const {
    QStringList lines;
    for (auto it = armed.begin(); it != armed.end(); ++it) {
      lines.append(QString::number(it.key()) + QLatin1Char(' ') + plannedTime(it.value()));
    }
    return lines;
  }

  QMap<int, QDateTime> armed;
  QMap<int, app::AlarmEntry> entries;
  QList<int> cancelled;
  int permissionAsked = 0;
};

}  // namespace orvanta::testing
