#include "app/family/phone/cycle_reminder_service.h"

#include "app/family/phone/cycle_plan.h"
#include "app/notification/notification_ids.h"
#include "app/notification/notification_service.h"
#include "app/notification/phone_time_zone.h"
#include "app/support/app_errors.h"
#include "app/support/host_channel.h"
#include "app/support/json_conversions.h"
#include "app/support/legacy_preferences.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

constexpr const char* kEnabled = "cycle_reminder_enabled";
constexpr const char* kNextPeriod = "cycle_reminder_next_period_ms";
constexpr const char* kLength = "cycle_reminder_length_days";

std::optional<std::int64_t> storedInteger(const char* key) {
  const std::optional<Json> value = LegacyPreferences::get(QLatin1String(key));
  if (!value) return std::nullopt;
  if (!isInteger(*value))
    throw TypeError(QStringLiteral("%1 is not an integer").arg(QLatin1String(key)));
  return value->get<std::int64_t>();
}

int intSetting(const char* key, int fallback) {
  return static_cast<int>(storedInteger(key).value_or(fallback));
}

QDateTime now() {
  return QDateTime::fromMSecsSinceEpoch(platform::CurrentClock().UnixMilliseconds());
}

}  // namespace

QCoro::Task<> CycleReminderService::rescheduleFromSaved(
    std::optional<int> cycleLengthDays, std::optional<QDateTime> updatedNextPeriod) {
  if (LegacyPreferences::getBool(QLatin1String(kEnabled)) != true) {
    // Switched off: nothing planned earlier may still announce a start.
    co_await cancelAll();
    co_return;
  }
  if (updatedNextPeriod)
    LegacyPreferences::set(QLatin1String(kNextPeriod), updatedNextPeriod->toMSecsSinceEpoch());
  if (cycleLengthDays && *cycleLengthDays > 0)
    LegacyPreferences::set(QLatin1String(kLength), *cycleLengthDays);
  QDateTime nextStart;
  if (updatedNextPeriod) {
    nextStart = *updatedNextPeriod;
  } else if (const auto stored = storedInteger(kNextPeriod)) {
    nextStart = QDateTime::fromMSecsSinceEpoch(*stored);
  } else {
    nextStart = now().addDays(28);
  }
  const bool daily =
      LegacyPreferences::getBool(QStringLiteral("cycle_reminder_daily")).value_or(false);
  co_await scheduleMultiCycle(intSetting(kLength, 28), intSetting("cycle_reminder_days_before", 7),
                              nextStart, daily, intSetting("cycle_reminder_hour", 9),
                              intSetting("cycle_reminder_minute", 0));
}

QCoro::Task<> CycleReminderService::scheduleMultiCycle(int cycleLengthDays, int daysBefore,
                                                       QDateTime nextStart, bool daily, int hour,
                                                       int minute) {
  co_await ensureLocalTimezone();
  co_await cancelAll();
  const QList<CycleNotice> notices = planCycleNotices(
      {nextStart, cycleLengthDays, daysBefore, daily, hour, minute}, now(), PhoneTimeZone::local());
  const NotificationDetails details{
      .channelId = QStringLiteral("cycle_reminder_channel"),
      .channelName = QStringLiteral("Cycle Tracking Reminders"),
      .channelDescription = QStringLiteral("Recurring cycle tracking alerts"),
      .importance = NotificationImportance::high,
      .priority = NotificationPriority::high};
  for (int i = 0; i < notices.size(); ++i) {
    Notification notice{NotificationIds::kCycleIdBase + i, QStringLiteral("Cycle reminder"),
                        cycleNoticeBody(notices[i].daysLeft), details, QString()};
    co_await currentNotificationService().schedule(std::move(notice), notices[i].at,
                                                   NotificationRepeat::none);
  }
}

QCoro::Task<> CycleReminderService::cancelAll() {
  for (int i = 0; i < NotificationIds::kCycleIdCount; ++i) {
    co_await currentNotificationService().cancel(NotificationIds::kCycleIdBase + i);
  }
}

QCoro::Task<> CycleReminderService::ensureLocalTimezone() {
  try {
    const HostChannel timeZone(QStringLiteral("time_zone"));
    const Json name = co_await timeZone.invokeMethod(QStringLiteral("getLocalTimezone"));
    if (name.is_string()) {
      if (const auto zone = PhoneTimeZone::known(toQString(name.get<std::string>()))) {
        PhoneTimeZone::setLocal(*zone);
        co_return;
      }
    }
  } catch (const AppException&) {
    // The query failed: the device's offset picks the zone below.
  }
  if (const auto zone = PhoneTimeZone::matchingDeviceOffset(now())) PhoneTimeZone::setLocal(*zone);
}

}  // namespace orvanta::app
