#include <gtest/gtest.h>

#include "app/family/app_rule_record.h"
#include "app/services/child_device.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

Json map(const char* text) {
  return parseJson(std::string(text));
}

struct RuleCase {
  const char* name;
  const char* map;
  AppRuleRecord expected;
};

TEST(AppRuleRecordTest, ReadsMapsWithDefaults) {
  const RuleCase cases[] = {
      {"names only",
       R"({"package_name":"com.a","display_name":"A"})",
       {.packageName = "com.a", .displayName = "A", .category = "General"}},
      {"nulls read as defaults",
       R"({"package_name":"p","display_name":"d","category":null,"used_minutes":null,"is_blocked":null})",
       {.packageName = "p", .displayName = "d", .category = "General"}},
      {"blocked is exactly 1",
       R"({"package_name":"p","display_name":"d","category":"Games","daily_limit_minutes":30,"used_minutes":12,"extra_minutes":5,"is_blocked":1,"updated_at":1700000000000})",
       {"p", "d", "Games", 30, 12, 5, true, 1700000000000}},
      {"2 is not blocked",
       R"({"package_name":"p","display_name":"d","is_blocked":2})",
       {.packageName = "p", .displayName = "d", .category = "General"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AppRuleRecord::fromMap(map(c.map)), c.expected) << c.name;
  }
}

TEST(AppRuleRecordTest, WrongTypesAreNotConverted) {
  const char* cases[] = {
      R"({"display_name":"d"})",                                                // name missing
      R"({"package_name":null,"display_name":"d"})",                            // name null
      R"({"package_name":"p","display_name":"d","daily_limit_minutes":30.0})",  // a real
      R"({"package_name":"p","display_name":"d","used_minutes":"5"})",          // a text
      R"({"package_name":"p","display_name":"d","is_blocked":true})",           // a truth value
      R"({"package_name":"p","display_name":"d","category":7})",
      R"(["p","d"])",
  };
  for (const char* c : cases) EXPECT_THROW(AppRuleRecord::fromMap(map(c)), FormatError) << c;
}

TEST(AppRuleRecordTest, MapFormRoundTripsWithIntegerFlag) {
  const AppRuleRecord blocked{.packageName = "chrome",
                              .displayName = "Chrome",
                              .category = "Windows",
                              .dailyLimitMinutes = 45,
                              .usedMinutes = 3,
                              .isBlocked = true,
                              .updatedAt = 9};
  EXPECT_EQ(blocked.extraMinutes, 0);
  const Json m = blocked.toMap();
  EXPECT_EQ(
      dumpJson(m),
      R"({"package_name":"chrome","display_name":"Chrome","category":"Windows","daily_limit_minutes":45,)"
      R"("used_minutes":3,"extra_minutes":0,"is_blocked":1,"updated_at":9})");
  EXPECT_EQ(AppRuleRecord::fromMap(m), blocked);
  EXPECT_EQ(AppRuleRecord{}.toMap()["is_blocked"], Json(0));
}

TEST(ChildDeviceTest, RowFormWritesNullsAndIntegerFlag) {
  const ChildDevice fresh{std::nullopt, "Kid", "tok", "+1", true, std::nullopt, std::nullopt};
  EXPECT_EQ(
      dumpJson(fresh.toMap()),
      R"({"id":null,"name":"Kid","token":"tok","phone":"+1","is_expired":1,"created_at":null,"updated_at":null})");
  const ChildDevice stored{4, "Kid", "tok", "", false, 10, 11};
  EXPECT_EQ(
      dumpJson(stored.toMap()),
      R"({"id":4,"name":"Kid","token":"tok","phone":"","is_expired":0,"created_at":10,"updated_at":11})");
}

}  // namespace
}  // namespace orvanta::app
