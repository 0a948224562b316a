// Hours text to minutes and back, as parents type and read daily limits.
#include "app/family/dashboard/kit/limit_hours.h"

#include <gtest/gtest.h>

namespace orvanta::app {
namespace {

// Checks the reader and the writer of limit hours apart and then against each other. Reading takes
// a point or a comma, trims blanks and rounds to whole minutes, but applies the range before
// rounding: 0.0166 hours is 0.996 minutes and is refused, though it would round to 1.
TEST(LimitHoursTest, ReadsHoursWithinOneMinuteToOneDay) {
  const struct {
    const char* text;
    std::optional<int> minutes;
  } cases[] = {
      {"1.5", 90},
      {"1,5", 90},
      {" 24 ", 1440},
      {" 8 ", 480},
      {"0,5", 30},
      {"2.25", 135},
      {"0.0167", 1},
      {"0.016666666666666666", 1},  // exactly 1/60
      {"0.0166", std::nullopt},
      {"23.999", 1440},
      {"0.025", 2},  // 1.5 minutes: halves round away from zero
      {"1e0", 60},
      {".5", 30},
      {"0", std::nullopt},
      {"-1", std::nullopt},
      {"0.01", std::nullopt},
      {"24.0001", std::nullopt},
      {"25", std::nullopt},
      {"abc", std::nullopt},
      {"nan", std::nullopt},
      {"NaN", std::nullopt},
      {"Infinity", std::nullopt},
      {"inf", std::nullopt},
      {"0x1p2", std::nullopt},
      {"1.5h", std::nullopt},
      {"1,5,0", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseWindowsLimitHours(QString::fromUtf8(c.text)), c.minutes) << '"' << c.text << '"';
  }
}

// 100 / 60 is 1.66667 and is rounded to 1.6667, not cut off. Zero can be written but not read
// back.
TEST(LimitHoursTest, WritesFourDecimalsWithoutTrailingZeros) {
  const struct {
    int minutes;
    const char* text;
  } cases[] = {
      {1440, "24"}, {90, "1.5"}, {30, "0.5"},   {1, "0.0167"}, {100, "1.6667"},
      {600, "10"},  {0, "0"},    {135, "2.25"}, {300, "5"},    {6, "0.1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatWindowsLimitHours(c.minutes), QString::fromUtf8(c.text)) << c.minutes;
  }
}

// Four decimals are off by at most 0.00005 hours, or 0.003 minutes, so rounding finds the minute
// again. One minute depends on rounding up: 0.0166 would fall below the minimum.
TEST(LimitHoursTest, EveryWrittenLimitReadsBackAsItsMinutes) {
  for (int minutes = 1; minutes <= 1440; ++minutes) {
    ASSERT_EQ(parseWindowsLimitHours(formatWindowsLimitHours(minutes)), minutes);
  }
}

}  // namespace
}  // namespace orvanta::app
