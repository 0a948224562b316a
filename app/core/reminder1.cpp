#include "app/core/reminder1.h"

#include "app/core/reminder_date_time.h"
#include "app/support/app_errors.h"
#include "app/support/json.h"
#include "app/support/legacy_preferences.h"
#include "app/support/log_categories.h"

namespace orvanta::app {

QString Reminder1::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["dateTime"] = toUtf8(reminderIsoText(dateTime));
  json["text1"] = toUtf8(text);
  json["nameid1"] = toUtf8(nameid);
  json["compuser"] = toUtf8(compuser);
  json["status"] = toUtf8(pending);
  json["frequency"] = toUtf8(frequencyreminder);
  return toQString(dumpJson(json));
}

Reminder1 Reminder1::fromJson(const QString& text) {
  const Json json = parseJson(text);
  if (!json.is_object()) throw FormatError(QStringLiteral("A reminder is not an object"));
  const Json id = json.value("id", Json());
  if (!id.is_number_integer()) throw FormatError(QStringLiteral("id is not an integer"));
  const auto member = [&json](const char* key) {
    return requireText(json.value(key, Json()), key);
  };
  return {id.get<std::int64_t>(), parseReminderIsoText(member("dateTime")),
          member("text1"),        member("nameid1"),
          member("compuser"),     member("status"),
          member("frequency")};
}

QList<Reminder1>& SimpleReminders::reminders1() {
  static QList<Reminder1> list;
  return list;
}

void SimpleReminders::getReminders() {
  try {
    const auto stored = LegacyPreferences::getStringList(QLatin1String(kKey));
    if (!stored) throw StateError(QStringLiteral("No stored reminders"));
    QList<Reminder1> list;
    for (const QString& text : *stored) list.append(Reminder1::fromJson(text));
    reminders1() = list;
  } catch (const AppError& e) {
    qCWarning(lcPhone).noquote() << "Error loading reminders:" << e.text();
  }
}

void SimpleReminders::saveReminders1() {
  QStringList texts;
  for (const Reminder1& reminder : reminders1()) texts.append(reminder.toJson());
  LegacyPreferences::setStringList(QLatin1String(kKey), texts);
}

}  // namespace orvanta::app
