/*
 * Checks the text forms of reminders: the JSON of a whole record, the rule filled in when an entry
 * has none, the entries that must be refused, and the date texts. Expected JSON is compared
 * character by character, so key order and the writing of absent fields are part of the contract.
 * Tests that expect exact local and UTC texts set the zone first.
 */
#include <gtest/gtest.h>

#include "app/core/health_reminder.h"
#include "app/core/reminder_date_time.h"
#include "app/support/app_errors.h"
#include "tests/support/common/scoped_time_zone.h"

namespace orvanta::app {
namespace {

using Days = QList<std::int64_t>;

QDateTime at(const char* text) {
  return parseReminderIsoText(QString::fromLatin1(text));
}

TEST(HealthReminderJsonTest, WritesKeysInOrderAndReadsBack) {
  testing::ScopedTimeZone tz("Europe/Berlin");
  // The frequency says daily and the rule weekly: a rule that is present is kept and not rebuilt
  // from the frequency. dateTime is local and until is UTC, so both text forms are covered.
  const HealthReminder reminder{
      .id = 42,
      .dateTime = at("2026-03-01T08:05:00"),
      .text = "Drink \"water\"",
      .userId = "u1",
      .type = HealthReminderType::water,
      .frequency = ReminderFrequency::daily,
      .recurrence = RecurrenceRule{.kind = RecurrenceKind::weekly,
                                   .weekdays = Days{1, 5},
                                   .until = at("2026-06-30T07:00:00Z"),
                                   .count = 4},
      .timesPerDay = QStringList{"08:00", "20:30"},
  };
  const QString json = reminder.toJson();
  // Absent fields of the rule are written as null and not left out, and only the UTC time ends in
  // Z.
  EXPECT_EQ(
      json,
      R"({"id":42,"dateTime":"2026-03-01T08:05:00.000","text":"Drink \"water\"","userId":"u1",)"
      R"("type":"water","frequency":"daily","recurrence":{"kind":"weekly","intervalDays":null,)"
      R"("weekdays":[1,5],"lastDayFallback":null,"gapsPatternDays":null,"patternIndex":null,)"
      R"("until":"2026-06-30T07:00:00.000Z","count":4},"timesPerDay":["08:00","20:30"]})");
  // Null has to read back as an absent field, or the two records would differ.
  EXPECT_EQ(HealthReminder::fromJson(json), reminder);
  // These texts carry the enum's name before the dot while the JSON holds the bare word. The two
  // are not interchangeable: fromJson refuses the dotted form.
  EXPECT_EQ(typeText(reminder.type), "HealthReminderType.water");
  EXPECT_EQ(frequencyText(reminder.frequency), "ReminderFrequency.daily");
}

TEST(HealthReminderJsonTest, AMissingRuleIsDerivedFromTheFrequency) {
  struct LegacyCase {
    const char* frequency;
    RecurrenceRule rule;
  };
  // once turns into the kind none, which has no next occurrence, and monthly gets its fallback to
  // the last day spelled out as true.
  const LegacyCase cases[] = {
      {"once", {.kind = RecurrenceKind::none}},
      {"daily", {.kind = RecurrenceKind::daily}},
      {"weekly",
       {.kind = RecurrenceKind::weekly, .weekdays = Days{3}}},  // 2026-01-07 is a Wednesday
      {"monthly", {.kind = RecurrenceKind::monthlyByDate, .lastDayFallback = true}},
      {"yearly", {.kind = RecurrenceKind::yearly}},
  };
  for (const LegacyCase& c : cases) {
    // Holds neither recurrence nor timesPerDay; only the frequency word changes from case to case.
    const QString json =
        QStringLiteral(R"({"id":1,"dateTime":"2026-01-07T09:00:00.000","text":"t",)"
                       R"("userId":"u","type":"sleep","frequency":"%1"})")
            .arg(QLatin1String(c.frequency));
    const HealthReminder reminder = HealthReminder::fromJson(json);
    EXPECT_EQ(reminder.recurrence, c.rule) << c.frequency;
    // A missing timesPerDay stays absent and does not become an empty list.
    EXPECT_FALSE(reminder.timesPerDay) << c.frequency;
  }
}

TEST(HealthReminderJsonTest, BadEntriesFailTheRead) {
  // All but the last two have a single fault, so each throw stands for one check: no id, a
  // fractional id, a date in another form, a day that does not exist, a number as text, a dotted
  // type, unknown words for frequency and kind, an until that is no time, and a number in
  // timesPerDay. 30 February is refused and not carried into March. The last two are no JSON at
  // all and an array in place of an object.
  const char* cases[] = {
      R"({"dateTime":"2026-01-07T09:00:00.000","text":"t","userId":"u","type":"sleep","frequency":"daily"})",
      R"({"id":1.5,"dateTime":"2026-01-07T09:00:00.000","text":"t","userId":"u","type":"sleep","frequency":"daily"})",
      R"({"id":1,"dateTime":"7 Jan 2026","text":"t","userId":"u","type":"sleep","frequency":"daily"})",
      R"({"id":1,"dateTime":"2026-02-30T09:00","text":"t","userId":"u","type":"sleep","frequency":"daily"})",
      R"({"id":1,"dateTime":"2026-01-07T09:00","text":3,"userId":"u","type":"sleep","frequency":"daily"})",
      R"({"id":1,"dateTime":"2026-01-07T09:00","text":"t","userId":"u","type":"HealthReminderType.sleep","frequency":"daily"})",
      R"({"id":1,"dateTime":"2026-01-07T09:00","text":"t","userId":"u","type":"sleep","frequency":"hourly"})",
      R"({"id":1,"dateTime":"2026-01-07T09:00","text":"t","userId":"u","type":"sleep","frequency":"daily","recurrence":{"kind":"sometimes"}})",
      R"({"id":1,"dateTime":"2026-01-07T09:00","text":"t","userId":"u","type":"sleep","frequency":"daily","recurrence":{"kind":"daily","until":"soon"}})",
      R"({"id":1,"dateTime":"2026-01-07T09:00","text":"t","userId":"u","type":"sleep","frequency":"daily","timesPerDay":[800]})",
      R"(not json)",
      R"([1])",
  };
  for (const char* c : cases)
    EXPECT_THROW(HealthReminder::fromJson(QString::fromUtf8(c)), FormatError) << c;
}

TEST(ReminderDateTimeTest, TextFormsAsTheAppWritesAndReadsThem) {
  testing::ScopedTimeZone tz("Europe/Berlin");
  struct TextCase {
    const char* in;
    const char* out;
  };
  // Text without an offset is local and is written back without one. Text with Z or an offset is
  // written in UTC, so 08:05 at +01:00 becomes 07:05 with a Z. A date alone means midnight, and
  // digits past the milliseconds are cut: .250123 gives .250.
  const TextCase cases[] = {
      {"2026-03-01T08:05:09.250", "2026-03-01T08:05:09.250"},
      {"2026-03-01 08:05", "2026-03-01T08:05:00.000"},
      {"2026-03-01", "2026-03-01T00:00:00.000"},
      {"2026-03-01T08:05:09.250123", "2026-03-01T08:05:09.250"},
      {"2026-03-01T08:05:00Z", "2026-03-01T08:05:00.000Z"},
      {"2026-03-01T08:05:00+01:00", "2026-03-01T07:05:00.000Z"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(reminderIsoText(parseReminderIsoText(QString::fromLatin1(c.in))),
              QString::fromLatin1(c.out))
        << c.in;
  }
}

TEST(TypeEmojiTest, NamesWithoutCase) {
  EXPECT_EQ(getTypeEmoji("Water"), "💧");
  EXPECT_EQ(getTypeEmoji("steps"), QString::fromUtf8("\xF0\x9F\x8F\x8B\xEF\xB8\x8F"));
  EXPECT_EQ(getTypeEmoji("MEDICINE"), "💊");
  EXPECT_EQ(getTypeEmoji("sleep"), "🛌");
  EXPECT_EQ(getTypeEmoji("meal"), "🍎");
  // A name that matches no type gets the clock as a fallback instead of an error.
  EXPECT_EQ(getTypeEmoji("glucose"), "⏰");
}

}  // namespace
}  // namespace orvanta::app
