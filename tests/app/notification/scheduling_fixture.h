#pragma once

#include <gtest/gtest.h>

#include "app/core/health_reminder.h"
#include "app/core/reminder_date_time.h"
#include "app/support/host_channel.h"
#include "app/support/legacy_preferences.h"
#include "tests/app/notification/recording_services.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/fake_timers.h"
#include "tests/support/app/scripted_host.h"
#include "tests/support/common/scoped_time_zone.h"

namespace orvanta::testing {

// A phone in Berlin with recording notifications and alarms, a scratch preference store and a
// clock the test sets.
class SchedulingTest : public ::testing::Test {
 protected:
  SchedulingTest() {
    host_.answer(QLatin1String(app::HostChannel::kFlashlight), QStringLiteral("getIanaTimezone"),
                 "Europe/Berlin");
  }

  static QDateTime local(const char* text) {
    return app::parseReminderIsoText(QString::fromLatin1(text));
  }
  void setNow(const char* text) { timers_.clock().SetUnixSeconds(local(text).toSecsSinceEpoch()); }

  static void storeList(const char* key, const QList<app::HealthReminder>& reminders) {
    QStringList texts;
    for (const auto& r : reminders) texts.append(r.toJson());
    app::LegacyPreferences::setStringList(QLatin1String(key), texts);
  }
  static QStringList storedList(const char* key) {
    return app::LegacyPreferences::getStringList(QLatin1String(key)).value_or(QStringList());
  }
  static std::optional<app::HealthReminder> record(std::int64_t id) {
    const auto text = app::LegacyPreferences::getString(QStringLiteral("reminder_%1").arg(id));
    return text ? std::optional(app::HealthReminder::fromJson(*text)) : std::nullopt;
  }
  static bool hasKey(const QString& key) { return app::LegacyPreferences::get(key).has_value(); }

  ScopedTimeZone tz_{"Europe/Berlin"};
  ScratchAppFolder folder_;
  FakeTimers timers_;
  ScriptedHost host_;
  RecordingNotifications notifications_;
  RecordingAlarms alarms_;
};

}  // namespace orvanta::testing
