#include "app/core/health_reminder.h"

#include <array>

#include "app/core/enum_names.h"
#include "app/core/reminder_date_time.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

constexpr std::array<const char*, 5> kFrequencyNames = {"once", "daily", "weekly", "monthly",
                                                        "yearly"};
constexpr std::array<const char*, 11> kTypeNames = {"water", "medicine", "sleep",   "meal",
                                                    "steps", "food",     "glucose", "weight",
                                                    "bp",    "period",   "custom"};

template <typename E, std::size_t N>
E requireMember(const std::array<const char*, N>& names, const Json& object, const char* key) {
  const auto member = memberNamed<E>(names, requireText(object.value(key, Json()), key));
  if (!member) throw FormatError(QStringLiteral("%1 names no member").arg(QLatin1String(key)));
  return *member;
}

RecurrenceRule ruleFromLegacy(ReminderFrequency frequency, const QDateTime& at) {
  switch (frequency) {
    case ReminderFrequency::once:
      return {.kind = RecurrenceKind::none};
    case ReminderFrequency::daily:
      return {.kind = RecurrenceKind::daily};
    case ReminderFrequency::weekly:
      return {.kind = RecurrenceKind::weekly,
              .weekdays = QList<std::int64_t>{at.date().dayOfWeek()}};
    case ReminderFrequency::monthly:
      return {.kind = RecurrenceKind::monthlyByDate, .lastDayFallback = true};
    case ReminderFrequency::yearly:
      return {.kind = RecurrenceKind::yearly};
  }
  return {};
}

}  // namespace

QString frequencyName(ReminderFrequency frequency) {
  return memberName(kFrequencyNames, frequency);
}
QString typeName(HealthReminderType type) {
  return memberName(kTypeNames, type);
}
QString frequencyText(ReminderFrequency frequency) {
  return QStringLiteral("ReminderFrequency.") + frequencyName(frequency);
}
QString typeText(HealthReminderType type) {
  return QStringLiteral("HealthReminderType.") + typeName(type);
}

QString getTypeEmoji(const QString& typeName) {
  const QString name = typeName.toLower();
  if (name == QLatin1String("water")) return QStringLiteral("💧");
  if (name == QLatin1String("steps")) return QStringLiteral("🏋️");
  if (name == QLatin1String("medicine")) return QStringLiteral("💊");
  if (name == QLatin1String("sleep")) return QStringLiteral("🛌");
  if (name == QLatin1String("meal")) return QStringLiteral("🍎");
  return QStringLiteral("⏰");
}

QString reminderTitle(HealthReminderType type) {
  return getTypeEmoji(typeName(type)) + QLatin1Char(' ') + typeName(type).toUpper() +
         QStringLiteral(" Reminder");
}

QString HealthReminder::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["dateTime"] = toUtf8(reminderIsoText(dateTime));
  json["text"] = toUtf8(text);
  json["userId"] = toUtf8(userId);
  json["type"] = toUtf8(typeName(type));
  json["frequency"] = toUtf8(frequencyName(frequency));
  json["recurrence"] = recurrence ? recurrence->toMap() : Json(nullptr);
  json["timesPerDay"] = timesPerDay ? textArray(*timesPerDay) : Json(nullptr);
  return toQString(dumpJson(json));
}

HealthReminder HealthReminder::fromJson(const QString& text) {
  const Json json = parseJson(text);
  if (!json.is_object()) throw FormatError(QStringLiteral("A reminder is not an object"));
  const Json id = json.value("id", Json());
  if (!id.is_number_integer()) throw FormatError(QStringLiteral("id is not an integer"));
  HealthReminder reminder{
      .id = id.get<std::int64_t>(),
      .dateTime = parseReminderIsoText(requireText(json.value("dateTime", Json()), "dateTime")),
      .text = requireText(json.value("text", Json()), "text"),
      .userId = requireText(json.value("userId", Json()), "userId"),
      .type = requireMember<HealthReminderType>(kTypeNames, json, "type"),
      .frequency = requireMember<ReminderFrequency>(kFrequencyNames, json, "frequency"),
  };
  const Json rule = json.value("recurrence", Json());
  reminder.recurrence = rule.is_null() ? ruleFromLegacy(reminder.frequency, reminder.dateTime)
                                       : RecurrenceRule::fromMap(rule);
  const Json slotTexts = json.value("timesPerDay", Json());
  if (!slotTexts.is_null()) {
    if (!slotTexts.is_array()) throw FormatError(QStringLiteral("timesPerDay is not a list"));
    QStringList list;
    for (const Json& slot : slotTexts) list.append(requireText(slot, "timesPerDay"));
    reminder.timesPerDay = list;
  }
  return reminder;
}

HealthReminder HealthReminder::copyWith(QDateTime newDateTime, std::optional<std::int64_t> newId,
                                        std::optional<RecurrenceRule> newRecurrence) const {
  HealthReminder copy = *this;
  copy.dateTime = std::move(newDateTime);
  if (newId) copy.id = *newId;
  if (newRecurrence) copy.recurrence = std::move(newRecurrence);
  return copy;
}

RecurrenceRule HealthReminder::effectiveRule() const {
  return recurrence ? *recurrence : ruleFromLegacy(frequency, dateTime);
}

}  // namespace orvanta::app
