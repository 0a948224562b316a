#include "app/notification/notification_ids.h"

#include <gtest/gtest.h>

#include "app/notification/reminder_slot_ids.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

TEST(NotificationIdsTest, HashAndFormula) {
  EXPECT_EQ(NotificationIds::fnv1a31("abc"), 440920331);
  EXPECT_EQ(NotificationIds::fnv1a31(""), 18652613);
  // UTF-16 code units: a character outside the basic plane counts as two.
  EXPECT_EQ(NotificationIds::safeNotifId(QString::fromUtf8("💊")),
            NotificationIds::fnv1a31(QString(QChar(0xD83D)) + QChar(0xDC8A)));
  EXPECT_EQ(NotificationIds::slotIdFormula(20'000'123, 2), 12302);
  EXPECT_EQ(NotificationIds::slotIdFormula(-1, -1), 1'999'999'999);
  EXPECT_EQ(NotificationIds::platformId(2'147'483'647), 2'147'483'647);
  EXPECT_THROW(NotificationIds::platformId(2'147'483'648), ArgumentError);
  EXPECT_THROW(NotificationIds::platformId(-1), ArgumentError);
}

Json table(const char* text) {
  return parseJson(std::string(text));
}

TEST(ReminderSlotIdsTest, HandsOutIdsThatNeverCollide) {
  struct AssignCase {
    const char* name;
    const char* table;
    std::int64_t owner;
    int count;
    QSet<std::int64_t> reminderIds;
    QList<int> ids;
    QList<int> released;
  };
  const AssignCase cases[] = {
      {"a large id keeps the formula's ids",
       "{}",
       1'734'567'890,
       2,
       {},
       {1'456'789'000, 1'456'789'001},
       {}},
      {"ids below the shown range move above it",
       "{}",
       123,
       2,
       {},
       {20'012'300, 20'012'301},
       {12300, 12301}},
      {"a listed reminder's id is stepped over",
       "{}",
       1'734'567'890,
       1,
       {1'456'789'000},
       {1'456'789'100},
       {}},
      {"another reminder's slot is stepped over",
       R"({"1234567890":[1456789000]})",
       1'254'567'890,
       1,
       {},
       {1'456'789'100},
       {}},
      {"held ids are kept",
       R"({"5":[30000000,30000001,30000002]})",
       5,
       3,
       {},
       {30'000'000, 30'000'001, 30'000'002},
       {}},
      {"lost slots are released",
       R"({"5":[30000000,30000001,30000002]})",
       5,
       1,
       {},
       {30'000'000},
       {30'000'001, 30'000'002}},
      {"no slots release all", R"({"5":[30000000]})", 5, 0, {}, {}, {30'000'000}},
      {"a held id a reminder now has moves and stays with it",
       R"({"5":[30000000]})",
       5,
       1,
       {30'000'000},
       {20'000'500},
       {}},
  };
  for (const AssignCase& c : cases) {
    const auto result = ReminderSlotIds::assign(table(c.table), c.owner, c.count, c.reminderIds);
    EXPECT_EQ(result.ids, c.ids) << c.name;
    EXPECT_EQ(result.released, c.released) << c.name;
    EXPECT_EQ(ReminderSlotIds::held(result.table, c.owner, 0), c.ids) << c.name;
  }
}

TEST(ReminderSlotIdsTest, ReadsLegacyAndTableEntries) {
  EXPECT_EQ(ReminderSlotIds::held(Json::object(), 1'734'567'890, 2),
            (QList<int>{1'456'789'000, 1'456'789'001}));
  EXPECT_EQ(ReminderSlotIds::held(table(R"({"7":[20000700]})"), 7, 3), QList<int>{20'000'700});
}

}  // namespace
}  // namespace orvanta::app
