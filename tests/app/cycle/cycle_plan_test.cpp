#include "app/family/phone/cycle_plan.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace orvanta::app {
namespace {

const QTimeZone kBerlin("Europe/Berlin");

QDateTime berlin(const char* text) {
  return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toTimeZone(kBerlin);
}

// "date clock days-left" per notice.
QStringList lines(const QList<CycleNotice>& notices) {
  QStringList out;
  for (const CycleNotice& n : notices) {
    out.append(n.at.toString(QStringLiteral("yyyy-MM-dd HH:mm ")) + QString::number(n.daysLeft));
  }
  return out;
}

TEST(CyclePlanTest, PlansFourteenCyclesAhead) {
  const QDateTime now = berlin("2026-01-01T12:00:00+01:00");
  const QList<CycleNotice> plan = planCycleNotices({.nextStart = now.addDays(20)}, now, kBerlin);
  ASSERT_EQ(plan.size(), 14);
  for (int j = 0; j < 14; ++j) {
    EXPECT_EQ(plan[j].at.date(), now.date().addDays(13 + 28 * j)) << j;
    EXPECT_EQ(plan[j].at.time(), QTime(9, 0)) << j;
    EXPECT_EQ(plan[j].daysLeft, 7) << j;
  }
}

TEST(CyclePlanTest, TableOfStartsLengthsAndToday) {
  struct PlanCase {
    const char* name;
    CyclePlanSettings settings;
    const char* now;
    QStringList firstLines;  // the plan's first notices
    qsizetype size;
  };
  const PlanCase cases[] = {
      {"daily window of 3",
       {.nextStart = berlin("2026-01-10T00:00:00+01:00"),
        .lengthDays = 30,
        .daysBefore = 3,
        .daily = true,
        .hour = 20,
        .minute = 15},
       "2026-01-01T12:00:00+01:00",
       {"2026-01-07 20:15 3", "2026-01-08 20:15 2", "2026-01-09 20:15 1", "2026-01-10 20:15 0",
        "2026-02-06 20:15 3"},
       56},
      {"a notice earlier today is skipped",
       {.nextStart = berlin("2026-01-08T10:00:00+01:00"), .daysBefore = 7},
       "2026-01-01T12:00:00+01:00",
       {"2026-01-29 09:00 7"},
       13},
      {"a stored length of 0 counts as 28",
       {.nextStart = berlin("2026-01-21T00:00:00+01:00"), .lengthDays = 0},
       "2026-01-01T12:00:00+01:00",
       {"2026-01-14 09:00 7", "2026-02-11 09:00 7"},
       14},
      {"a negative length counts as 28",
       {.nextStart = berlin("2026-01-21T00:00:00+01:00"), .lengthDays = -5},
       "2026-01-01T12:00:00+01:00",
       {"2026-01-14 09:00 7", "2026-02-11 09:00 7"},
       14},
      {"daily window of 10 stops at 120",
       {.nextStart = berlin("2026-01-21T00:00:00+01:00"), .daysBefore = 10, .daily = true},
       "2026-01-01T12:00:00+01:00",
       {"2026-01-11 09:00 10"},
       120},
      {"a start far in the past plans nothing",
       {.nextStart = berlin("2024-01-01T00:00:00+01:00")},
       "2026-01-01T12:00:00+01:00",
       {},
       0},
      // 8 days before 2 November crosses the end of summer time on 25 October.
      {"calendar days across a daylight-saving change",
       {.nextStart = berlin("2026-11-02T00:00:00+01:00"), .lengthDays = 28, .daysBefore = 8},
       "2026-10-01T12:00:00+02:00",
       {"2026-10-25 09:00 8"},
       14},
      {"a start at midnight after the spring change",
       {.nextStart = berlin("2026-04-05T00:00:00+02:00"), .daysBefore = 7, .daily = true},
       "2026-03-20T12:00:00+01:00",
       {"2026-03-29 09:00 7", "2026-03-30 09:00 6"},
       112},
  };
  for (const PlanCase& c : cases) {
    const QList<CycleNotice> plan = planCycleNotices(c.settings, berlin(c.now), kBerlin);
    EXPECT_EQ(plan.size(), c.size) << c.name;
    EXPECT_EQ(lines(plan).mid(0, c.firstLines.size()), c.firstLines) << c.name;
  }
}

TEST(CyclePlanTest, BodiesCountTheDaysLeft) {
  EXPECT_EQ(cycleNoticeBody(7), "Your predicted cycle starts in 7 days.");
  EXPECT_EQ(cycleNoticeBody(1), "Your predicted cycle starts in 1 day.");
  EXPECT_EQ(cycleNoticeBody(0), "Your predicted cycle starts today.");
}

}  // namespace
}  // namespace orvanta::app
