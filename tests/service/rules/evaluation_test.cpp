/*
 * Checks the word EvaluateApp answers for one program, given a database state and a local time.
 * Each row of the table carries SQL that is filled in with the fake clock's time and run on a
 * fresh database before the single evaluation. Rows that combine several reasons fix their
 * precedence: kill_switch comes before bedtime, bedtime before daily_limit, daily_limit before
 * schedule, and schedule before blocked. An override lifts the other restrictions tested with it,
 * but not a kill switch.
 */
#include <cctype>
#include <ostream>
#include <string>

#include "rules_fixture.h"
#include "service/rules/rule_evaluation.h"

namespace orvanta::service::test {
namespace {

// One evaluation: the database as `setup` leaves it ({now} and {today} filled in), checked at a
// local minute of the day.
struct EvaluationCase {
  // Serves both as the text printed on failure and, with other characters turned into underscores,
  // as the test's name, so two labels must not differ in punctuation alone.
  std::string label;
  // SQL run before the evaluation; empty leaves the tables as OpenDatabase made them.
  std::string setup;
  // Minutes since local midnight on the fixture's date, so 720 is 12:00 and 1380 is 23:00.
  int minute;
  std::string program;
  std::string word;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EvaluationCase; without it a failure would dump the struct's raw bytes.
void PrintTo(const EvaluationCase& c, std::ostream* os) {
  *os << c.label;
}

// Replaces each occurrence of key. The search goes on after the inserted value, so a value that
// contains the key can't make the loop run forever. The key must not be empty.
std::string Fill(std::string text, const std::string& key, const std::string& value) {
  for (std::size_t at = text.find(key); at != std::string::npos;
       at = text.find(key, at + value.size())) {
    text.replace(at, key.size(), value);
  }
  return text;
}

class Evaluation : public RulesFixture, public ::testing::WithParamInterface<EvaluationCase> {};

TEST_P(Evaluation, AnswersWord) {
  const EvaluationCase& c = GetParam();
  // The clock has to be set first: Now() below reads it, and rows such as "{now} + 1" depend on
  // the second the evaluation will see.
  SetMinuteOfDay(c.minute);
  std::string setup = Fill(c.setup, "{now}", std::to_string(Now()));
  Exec(Fill(setup, "{today}", TodayText()));
  EXPECT_EQ(EvaluateApp(db(), c.program), c.word);
}

// Bedtime from 22:00 to 06:00, a window that crosses midnight because its start is greater than
// its end.
constexpr const char* kBedtime =
    "INSERT INTO device_settings VALUES('downtime_enabled', 1), ('downtime_start_minute', 1320), "
    "('downtime_end_minute', 360);";
// A limit of 60 minutes, used up exactly by 3600 s of another program, which shows that the device
// total counts and not the judged program's own time.
constexpr const char* kDeviceLimit60 =
    "INSERT INTO device_settings VALUES('daily_limit_minutes', 60);"
    "INSERT INTO usage_daily VALUES('{today}', 'other', 3600);";
// Here the window is when the program may run, the reverse of bedtime: with 22:00 to 06:00
// allowed, noon is outside.
constexpr const char* kOvernightHours = "INSERT INTO app_schedules VALUES('game', 1320, 360);";
// An override that runs for another 60 s. Minutes 0 means the row sets no limit of its own, and if
// the program already has a row, the upsert changes its override and keeps its minutes.
constexpr const char* kOverride =
    "INSERT INTO app_rules VALUES('game', 0, {now} + 60) "
    "ON CONFLICT(app) DO UPDATE SET override_until = excluded.override_until;";

// Concatenates SQL with no separator, so a part that is followed by another must end in a
// semicolon.
std::string Join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) out += p;
  return out;
}

// End times are exclusive: an override until {now} + 1 still allows, while one until {now} has
// ended, and so has a lock until {now}. Limits are inclusive: 10 minutes is reached at 600 s, not
// at 599 s. The kill switch columns are app, triggers, locked_until, matched_triggers and
// hours_defer_until. Trigger bits are 1 for outside hours, 2 for bedtime, 4 for the app limit and
// 8 for the device limit, so 14 (2 + 4 + 8) doesn't fire for a program that is merely outside its
// hours.
INSTANTIATE_TEST_SUITE_P(
    Words, Evaluation,
    ::testing::Values(
        EvaluationCase{"no rule", "", 720, "game", "allow"},
        EvaluationCase{"protected name is never judged",
                       "INSERT INTO app_rules VALUES('explorer.exe', -1, 0);", 720, "explorer.exe",
                       "allow"},
        EvaluationCase{"blocked", "INSERT INTO app_rules VALUES('game', -1, 0);", 720, "game",
                       "blocked"},
        EvaluationCase{"blocked with override",
                       "INSERT INTO app_rules VALUES('game', -1, {now} + 1);", 720, "game",
                       "allow"},
        EvaluationCase{"override ended this second",
                       "INSERT INTO app_rules VALUES('game', -1, {now});", 720, "game", "blocked"},
        EvaluationCase{"limit reached",
                       "INSERT INTO app_rules VALUES('game', 10, 0); INSERT INTO usage_daily "
                       "VALUES('{today}', "
                       "'game', 600);",
                       720, "game", "limit"},
        EvaluationCase{"limit one second short",
                       "INSERT INTO app_rules VALUES('game', 10, 0); INSERT INTO usage_daily "
                       "VALUES('{today}', "
                       "'game', 599);",
                       720, "game", "allow"},
        EvaluationCase{"yesterday's usage does not count",
                       "INSERT INTO app_rules VALUES('game', 10, 0); INSERT INTO usage_daily "
                       "VALUES(date('{today}', '-1 day'), 'game', 6000);",
                       720, "game", "allow"},
        EvaluationCase{"overnight hours at 23:00", kOvernightHours, 1380, "game", "allow"},
        EvaluationCase{"overnight hours at 05:59", kOvernightHours, 359, "game", "allow"},
        EvaluationCase{"overnight hours at 06:00", kOvernightHours, 360, "game", "schedule"},
        EvaluationCase{"outside hours with override", Join({kOvernightHours, kOverride}), 720,
                       "game", "allow"},
        EvaluationCase{"hours with equal ends are none",
                       "INSERT INTO app_schedules VALUES('game', 600, 600);", 720, "game", "allow"},
        EvaluationCase{"hours out of range are none",
                       "INSERT INTO app_schedules VALUES('game', 600, 1440);", 300, "game",
                       "allow"},
        EvaluationCase{"bedtime", kBedtime, 1380, "game", "bedtime"},
        EvaluationCase{"bedtime ends at its end minute", kBedtime, 360, "game", "allow"},
        EvaluationCase{"bedtime off", "INSERT INTO device_settings VALUES('downtime_enabled', 0);",
                       1380, "game", "allow"},
        EvaluationCase{"bedtime with override", Join({kBedtime, kOverride}), 1380, "game", "allow"},
        EvaluationCase{"bedtime spares the phone host", kBedtime, 1380, "phoneexperiencehost",
                       "allow"},
        EvaluationCase{"device limit reached", kDeviceLimit60, 720, "game", "daily_limit"},
        EvaluationCase{"device limit spares the phone host", kDeviceLimit60, 720,
                       "phoneexperiencehost", "allow"},
        EvaluationCase{"device limit with override", Join({kDeviceLimit60, kOverride}), 720, "game",
                       "allow"},
        EvaluationCase{"device limit 1440 is never enforced",
                       "INSERT INTO device_settings VALUES('daily_limit_minutes', 1440);"
                       "INSERT INTO usage_daily VALUES('{today}', 'other', 90000);",
                       720, "game", "allow"},
        EvaluationCase{"bedtime before device limit", Join({kBedtime, kDeviceLimit60}), 1380,
                       "game", "bedtime"},
        EvaluationCase{"device limit before hours", Join({kDeviceLimit60, kOvernightHours}), 720,
                       "game", "daily_limit"},
        EvaluationCase{"hours before blocked",
                       Join({kOvernightHours, "INSERT INTO app_rules VALUES('game', -1, 0);"}), 720,
                       "game", "schedule"},
        EvaluationCase{
            "limit with override",
            "INSERT INTO app_rules VALUES('game', 10, {now} + 60); INSERT INTO usage_daily "
            "VALUES('{today}', 'game', 600);",
            720, "game", "allow"},
        EvaluationCase{"locked with triggers 0",
                       "INSERT INTO app_kill_switches VALUES('game', 0, {now} + 60, 0, 0);", 720,
                       "game", "kill_switch"},
        EvaluationCase{"lock that ended",
                       "INSERT INTO app_kill_switches VALUES('game', 0, {now}, 0, 0);", 720, "game",
                       "allow"},
        EvaluationCase{
            "trigger 1 outside hours",
            Join({kOvernightHours, "INSERT INTO app_kill_switches VALUES('game', 1, 0, 0, 0);"}),
            720, "game", "kill_switch"},
        EvaluationCase{"trigger 1 deferred",
                       Join({kOvernightHours,
                             "INSERT INTO app_kill_switches VALUES('game', 1, 0, 0, {now} + 1);"}),
                       720, "game", "schedule"},
        EvaluationCase{
            "trigger 2 in bedtime",
            Join({kBedtime, "INSERT INTO app_kill_switches VALUES('game', 2, 0, 0, 0);"}), 1380,
            "game", "kill_switch"},
        EvaluationCase{
            "trigger 2 deferred",
            Join({kBedtime,
                  "INSERT INTO app_kill_switches VALUES('game', 2, 0, 0, 0);"
                  "INSERT INTO device_settings VALUES('bedtime_kill_defer_until', {now} + 1);"}),
            1380, "game", "bedtime"},
        EvaluationCase{"trigger 2 beats override",
                       Join({kBedtime, kOverride,
                             "INSERT INTO app_kill_switches VALUES('game', 2, 0, 0, 0);"}),
                       1380, "game", "kill_switch"},
        EvaluationCase{
            "trigger 8 on device limit",
            Join({kDeviceLimit60, "INSERT INTO app_kill_switches VALUES('game', 8, 0, 0, 0);"}),
            720, "game", "kill_switch"},
        EvaluationCase{
            "unmatched trigger bits do nothing",
            Join({kOvernightHours, "INSERT INTO app_kill_switches VALUES('game', 14, 0, 0, 0);"}),
            720, "game", "schedule"},
        EvaluationCase{"unreadable rule", "DROP TABLE app_rules;", 720, "game", "database"}),
    [](const ::testing::TestParamInfo<EvaluationCase>& info) {
      std::string name;
      // GoogleTest parameter names may hold only letters, digits and underscores, so "overnight
      // hours at 23:00" becomes overnight_hours_at_23_00. The cast is needed because isalnum is
      // undefined for a negative char.
      for (char c : info.param.label) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace orvanta::service::test
