#include <gtest/gtest.h>

#include "tests/service/database/database_fixture.h"

namespace orvanta::service::test {
namespace {

using LocalTimeTest = DatabaseFixture;

struct MidnightCase {
  const char* zone;
  std::int64_t now;
  std::int64_t next_midnight;
  const char* what;
};

TEST_F(LocalTimeTest, NextLocalMidnight) {
  const MidnightCase cases[] = {
      {"Europe/Berlin", 1769868000, 1769900400, "2026-01-31 15:00 -> Feb 1"},
      {"Europe/Berlin", 1798757999, 1798758000, "2026-12-31 23:59:59 -> 2027-01-01"},
      {"Europe/Berlin", 1774695600, 1774738800, "day before spring forward, 23 h to go"},
      {"Europe/Berlin", 1774778400, 1774821600, "2026-03-29 12:00 CEST -> Mar 30 CEST"},
      {"Europe/Berlin", 1792836000, 1792879200, "day before fall back -> Oct 25 CEST"},
      {"Europe/Berlin", 1792926000, 1792969200, "2026-10-25 12:00 CET -> Oct 26 CET"},
      {"America/New_York", 1772985600, 1773028800, "2026-03-08 12:00 EDT -> Mar 9"},
      {"America/New_York", 1793507400, 1793595600, "2026-11-01 00:30 EDT -> Nov 2 EST"},
      {"America/New_York", 1793511000, 1793595600, "2026-11-01 01:30 EDT, before the repeat"},
      {"UTC", 1835308800, 1835395200, "2028-02-28 -> leap day"},
      {"UTC", 1772236800, 1772323200, "2026-02-28 00:00 exactly -> Mar 1"},
  };
  for (const MidnightCase& c : cases) {
    ScopedTimeZone zone(c.zone);
    clock_.SetUnixSeconds(c.now);
    EXPECT_EQ(NextLocalMidnight(), c.next_midnight) << c.zone << ": " << c.what;
  }
}

struct TodayCase {
  const char* zone;
  std::int64_t now;
  const char* today;
};

TEST_F(LocalTimeTest, TodayTextIsTheLocalDate) {
  const TodayCase cases[] = {
      {"UTC", 1767310200, "2026-01-01"},               // 23:30 UTC
      {"Europe/Berlin", 1767310200, "2026-01-02"},     // already past midnight in Berlin
      {"America/New_York", 1767236400, "2025-12-31"},  // 03:00 UTC is still the evening before
      {"UTC", 1835395200, "2028-02-29"},
  };
  for (const TodayCase& c : cases) {
    ScopedTimeZone zone(c.zone);
    clock_.SetUnixSeconds(c.now);
    EXPECT_EQ(TodayText(), c.today) << c.zone << " at " << c.now;
  }
}

}  // namespace
}  // namespace orvanta::service::test
