/*
 * Pins down how RecurrenceEngine finds the next occurrence of a rule and how it moves a whole
 * reminder forward. Times go in as ISO text through at() and come back as text, so a failure
 * prints readable times and an ended series prints as none. One table of rules runs in two zones,
 * a second covers days on which the clocks change, and the last test feeds results of
 * advanceByRule back in. The zone has to be set before a time is parsed, because text without an
 * offset is read as local.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/core/recurrence_engine.h"
#include "app/core/reminder_date_time.h"
#include "tests/support/common/scoped_time_zone.h"

namespace orvanta::app {
namespace {

// Text without an offset becomes local time in the zone in force at the moment of the call, so
// call this only while a ScopedTimeZone is alive.
QDateTime at(const char* text) {
  return parseReminderIsoText(QString::fromLatin1(text));
}
// An empty result becomes the word none, which lets one column of the table hold both ended series
// and real times.
QString text(const std::optional<QDateTime>& t) {
  return t ? reminderIsoText(*t) : QStringLiteral("none");
}

using Days = QList<std::int64_t>;

// One step of a rule: from is the occurrence the step starts at, not the start of the series.
// Fields a rule does not name stay absent, and several rows tell absent apart from empty or zero.
struct NextCase {
  const char* name;
  const char* from;
  RecurrenceRule rule;
  const char* next;  // "none" when the series ends
};

// Built after the test's zone is set: the times are local.
std::vector<NextCase> nextCases() {
  // An interval below 1 counts as 1 and 5000 as 3650, which takes 2026-01-01 to 2035-12-30. A
  // pattern index wraps: 5 of two picks entry 1, -1 of three picks entry 2. Without fallback, 31
  // January aims at 31 February, three days past the 28th, so 3 March; an absent lastDayFallback
  // acts like true. A count of 1 or less ends the series, and so does a step that would land after
  // until.
  return {
      {"daily over a month end drops seconds",
       "2026-01-31T23:45:17.250",
       {.kind = RecurrenceKind::daily},
       "2026-02-01T23:45:00.000"},
      {"none", "2026-01-31T08:00", {.kind = RecurrenceKind::none}, "none"},
      {"once", "2026-01-31T08:00", {.kind = RecurrenceKind::once}, "none"},
      {"every 2 days",
       "2026-02-27T08:00",
       {.kind = RecurrenceKind::everyNDays, .intervalDays = 2},
       "2026-03-01T08:00:00.000"},
      {"every 0 days steps one",
       "2026-02-27T08:00",
       {.kind = RecurrenceKind::everyNDays, .intervalDays = 0},
       "2026-02-28T08:00:00.000"},
      {"every -4 days steps one",
       "2026-02-27T08:00",
       {.kind = RecurrenceKind::everyNDays, .intervalDays = -4},
       "2026-02-28T08:00:00.000"},
      {"every n days absent steps one",
       "2026-02-27T08:00",
       {.kind = RecurrenceKind::everyNDays},
       "2026-02-28T08:00:00.000"},
      {"every 5000 days steps 3650",
       "2026-01-01T08:00",
       {.kind = RecurrenceKind::everyNDays, .intervalDays = 5000},
       "2035-12-30T08:00:00.000"},
      {"weekly Mon+Fri from a Friday",
       "2026-01-02T07:30",
       {.kind = RecurrenceKind::weekly, .weekdays = Days{1, 5}},
       "2026-01-05T07:30:00.000"},
      {"weekly never the same day",
       "2026-01-05T07:30",
       {.kind = RecurrenceKind::weekly, .weekdays = Days{1}},
       "2026-01-12T07:30:00.000"},
      {"weekly empty list: 7 days",
       "2026-01-05T07:30",
       {.kind = RecurrenceKind::weekly, .weekdays = Days{}},
       "2026-01-12T07:30:00.000"},
      {"weekly days out of range: 7 days",
       "2026-01-05T07:30",
       {.kind = RecurrenceKind::weekly, .weekdays = Days{0, 8}},
       "2026-01-12T07:30:00.000"},
      {"weekly absent: its own weekday",
       "2026-01-07T07:30",
       {.kind = RecurrenceKind::weekly},
       "2026-01-14T07:30:00.000"},
      {"monthly 31 Jan falls back",
       "2026-01-31T09:00",
       {.kind = RecurrenceKind::monthlyByDate},
       "2026-02-28T09:00:00.000"},
      {"monthly 31 Jan leap year",
       "2028-01-31T09:00",
       {.kind = RecurrenceKind::monthlyByDate, .lastDayFallback = true},
       "2028-02-29T09:00:00.000"},
      {"monthly steps from the last occurrence",
       "2026-02-28T09:00",
       {.kind = RecurrenceKind::monthlyByDate},
       "2026-03-28T09:00:00.000"},
      {"monthly without fallback carries over",
       "2026-01-31T09:00",
       {.kind = RecurrenceKind::monthlyByDate, .lastDayFallback = false},
       "2026-03-03T09:00:00.000"},
      {"monthly without fallback, leap year",
       "2028-01-31T09:00",
       {.kind = RecurrenceKind::monthlyByDate, .lastDayFallback = false},
       "2028-03-02T09:00:00.000"},
      {"monthly December to January",
       "2026-12-15T09:00",
       {.kind = RecurrenceKind::monthlyByDate},
       "2027-01-15T09:00:00.000"},
      {"yearly 29 Feb to 1 Mar",
       "2024-02-29T10:00",
       {.kind = RecurrenceKind::yearly},
       "2025-03-01T10:00:00.000"},
      {"yearly then keeps 1 Mar",
       "2025-03-01T10:00",
       {.kind = RecurrenceKind::yearly},
       "2026-03-01T10:00:00.000"},
      {"pattern 21/7 at 0",
       "2026-01-01T08:00",
       {.kind = RecurrenceKind::patternCycle, .gapsPatternDays = Days{21, 7}, .patternIndex = 0},
       "2026-01-22T08:00:00.000"},
      {"pattern index 5 of two",
       "2026-01-01T08:00",
       {.kind = RecurrenceKind::patternCycle, .gapsPatternDays = Days{21, 7}, .patternIndex = 5},
       "2026-01-08T08:00:00.000"},
      {"pattern index -1 of three",
       "2026-01-01T08:00",
       {.kind = RecurrenceKind::patternCycle,
        .gapsPatternDays = Days{10, 20, 3},
        .patternIndex = -1},
       "2026-01-04T08:00:00.000"},
      {"pattern absent: 28",
       "2026-01-01T08:00",
       {.kind = RecurrenceKind::patternCycle},
       "2026-01-29T08:00:00.000"},
      {"pattern empty: 28",
       "2026-01-01T08:00",
       {.kind = RecurrenceKind::patternCycle, .gapsPatternDays = Days{}},
       "2026-01-29T08:00:00.000"},
      {"pattern gap 0 counts 1",
       "2026-01-01T08:00",
       {.kind = RecurrenceKind::patternCycle, .gapsPatternDays = Days{0}},
       "2026-01-02T08:00:00.000"},
      {"count 2 goes on",
       "2026-01-01T08:00",
       {.kind = RecurrenceKind::daily, .count = 2},
       "2026-01-02T08:00:00.000"},
      {"count 1 ends", "2026-01-01T08:00", {.kind = RecurrenceKind::daily, .count = 1}, "none"},
      {"count 0 ends", "2026-01-01T08:00", {.kind = RecurrenceKind::daily, .count = 0}, "none"},
      {"until after the next",
       "2026-01-01T08:00",
       {.kind = RecurrenceKind::daily, .until = at("2026-01-02T08:00")},
       "2026-01-02T08:00:00.000"},
      {"until equal to the occurrence: none past it",
       "2026-01-02T08:00",
       {.kind = RecurrenceKind::daily, .until = at("2026-01-02T08:00")},
       "none"},
      {"until between occurrences",
       "2026-01-01T08:00",
       {.kind = RecurrenceKind::daily, .until = at("2026-01-01T20:00")},
       "none"},
      {"until before the occurrence",
       "2026-01-05T08:00",
       {.kind = RecurrenceKind::daily, .until = at("2026-01-01T08:00")},
       "none"},
  };
}

// The table holds in any zone: steps are calendar days at the same clock time.
TEST(RecurrenceEngineTest, NextOccurrenceTableInTwoZones) {
  // UTC has no clock changes and New York has, so the second pass catches steps counted in hours.
  // The monthly row from 28 February to 28 March crosses a change there: 28 times 24 hours would
  // land on 10:00 instead of 09:00.
  for (const char* zone : {"UTC", "America/New_York"}) {
    // Has to come before nextCases() in the same pass: the until values are parsed while the table
    // is built, so a table built once would carry moments of the first zone into the second.
    testing::ScopedTimeZone tz(zone);
    for (const NextCase& c : nextCases()) {
      EXPECT_EQ(text(RecurrenceEngine::nextOccurrence(at(c.from), c.rule)),
                QString::fromLatin1(c.next))
          << zone << ": " << c.name;
    }
  }
}

// Clock time and elapsed time part ways when the clocks change, so both are checked. From 08:00 to
// 08:00 is 23 hours over the spring change and 25 over the autumn one, and a week holding the
// spring change is 7 times 24 less 1, or 167.
TEST(RecurrenceEngineTest, DaylightSavingDaysKeepTheClockTime) {
  struct DstCase {
    const char* zone;
    const char* from;
    RecurrenceRule rule;
    const char* next;
    // Real time between the two moments, not the difference of their clock readings.
    qint64 hoursLater;
  };
  // The skipped 02:30 still comes 24 hours later: 02:30 at one hour ahead of UTC and 03:30 at two
  // hours ahead are both 01:30 UTC, one day apart.
  const DstCase cases[] = {
      {"Europe/Berlin",
       "2026-03-28T08:00",
       {.kind = RecurrenceKind::daily},
       "2026-03-29T08:00:00.000",
       23},
      {"Europe/Berlin",
       "2026-10-24T08:00",
       {.kind = RecurrenceKind::daily},
       "2026-10-25T08:00:00.000",
       25},
      {"Europe/Berlin",
       "2026-03-22T08:00",
       {.kind = RecurrenceKind::weekly},
       "2026-03-29T08:00:00.000",
       167},
      {"America/New_York",
       "2026-03-07T23:30",
       {.kind = RecurrenceKind::daily},
       "2026-03-08T23:30:00.000",
       23},
      // A clock time the change skips moves forward by the skipped hour.
      {"Europe/Berlin",
       "2026-03-28T02:30",
       {.kind = RecurrenceKind::daily},
       "2026-03-29T03:30:00.000",
       24},
  };
  for (const DstCase& c : cases) {
    // The cases hold their times as text, so each is parsed under its own zone and not under that
    // of the case before.
    testing::ScopedTimeZone tz(c.zone);
    const QDateTime from = at(c.from);
    const auto next = RecurrenceEngine::nextOccurrence(from, c.rule);
    // Stops the test here when the series has ended, since the checks below dereference next.
    ASSERT_TRUE(next) << c.zone << " " << c.from;
    EXPECT_EQ(reminderIsoText(*next), QString::fromLatin1(c.next)) << c.zone << " " << c.from;
    // secsTo compares instants, so a change of offset between the two times counts in the result.
    EXPECT_EQ(from.secsTo(*next), c.hoursLater * 3600) << c.zone << " " << c.from;
  }
}

// The rule inside the returned reminder carries the progress of the series. Each result must be
// fed back in; starting again from the first copy would repeat the same step.
TEST(RecurrenceEngineTest, AdvanceMovesCountAndPatternAlong) {
  testing::ScopedTimeZone tz("Europe/Berlin");
  HealthReminder counted{.id = 7,
                         .dateTime = at("2026-01-01T08:00"),
                         .frequency = ReminderFrequency::daily,
                         .recurrence = RecurrenceRule{.kind = RecurrenceKind::daily, .count = 3}};
  QStringList times{reminderIsoText(counted.dateTime)};
  // Four calls, though only two can move it: count goes 3, 2, 1, and at 1 the later calls leave
  // the reminder's time and count as they are.
  for (int i = 0; i < 4; ++i) {
    counted = RecurrenceEngine::advanceByRule(counted);
    times.append(reminderIsoText(counted.dateTime));
  }
  // Fires at its own time and twice more; then the series has ended and nothing moves.
  EXPECT_EQ(times, (QStringList{"2026-01-01T08:00:00.000", "2026-01-02T08:00:00.000",
                                "2026-01-03T08:00:00.000", "2026-01-03T08:00:00.000",
                                "2026-01-03T08:00:00.000"}));
  // The count stops at 1 and not at 0, because the occurrence the reminder now stands on is itself
  // the last one counted.
  EXPECT_EQ(counted.recurrence->count, 1);

  // patternIndex is absent at first and is read as 0, so the first gap is 21 days.
  HealthReminder pattern{.id = 8,
                         .dateTime = at("2026-01-01T08:00"),
                         .recurrence = RecurrenceRule{.kind = RecurrenceKind::patternCycle,
                                                      .gapsPatternDays = Days{21, 7}}};
  pattern = RecurrenceEngine::advanceByRule(pattern);
  EXPECT_EQ(reminderIsoText(pattern.dateTime), "2026-01-22T08:00:00.000");
  EXPECT_EQ(pattern.recurrence->patternIndex, 1);
  // Index 1 picks the gap of 7 days, and stepping past the last of the two gaps wraps the index
  // back to 0.
  pattern = RecurrenceEngine::advanceByRule(pattern);
  EXPECT_EQ(reminderIsoText(pattern.dateTime), "2026-01-29T08:00:00.000");
  EXPECT_EQ(pattern.recurrence->patternIndex, 0);

  // A reminder without a rule carries the one its frequency stands for from now on.
  const HealthReminder legacy{
      .id = 9, .dateTime = at("2026-01-07T08:00"), .frequency = ReminderFrequency::weekly};
  // The derived rule names the weekday of the reminder's own date. 7 January 2026 is a Wednesday,
  // day 3 when Monday is 1, so the next match is 7 days on.
  const HealthReminder moved = RecurrenceEngine::advanceByRule(legacy);
  EXPECT_EQ(reminderIsoText(moved.dateTime), "2026-01-14T08:00:00.000");
  EXPECT_EQ(moved.recurrence,
            (RecurrenceRule{.kind = RecurrenceKind::weekly, .weekdays = Days{3}}));
}

}  // namespace
}  // namespace orvanta::app
