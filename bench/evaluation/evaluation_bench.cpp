// Prints medians of EvaluateApp, BuildDashboardJson and a bare "SELECT 1" on generated rules
// databases (500 and 5,000 programs, 365 days of usage written day by day, as the service writes
// them), their ratios, and the dashboard reply size against the 65536-byte reply limit.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "service/rules/rule_evaluation.h"
#include "service/rules/rules_database.h"
#include "service/rules/status_replies.h"
#include "tests/support/common/scratch_folder.h"

namespace {

using orvanta::service::StatementHolder;

constexpr int kDays = 365;
constexpr int kRuledPrograms = 60;
constexpr std::size_t kReplyLimit = 65536;

bool Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return true;
  std::fprintf(stderr, "%s\n", error ? error : "sqlite error");
  sqlite3_free(error);
  return false;
}

// Programs app0000..: usage on each of the last 365 days, oldest day first; the first `ruled`
// have a daily limit, every other of them allowed hours and every fourth a kill switch.
bool Generate(sqlite3* db, int programs, int ruled) {
  const int kPrograms = programs;
  const std::string today = orvanta::service::TodayText();
  const std::string numbers =
      "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < " +
      std::to_string(std::max(kPrograms, kDays) - 1) + ") ";
  return Exec(db, "BEGIN;") &&
         Exec(db, "INSERT INTO usage_daily " + numbers + "SELECT date('" + today +
                      "', '-' || d.x || ' days'), printf('app%04d', a.x), 60 + (a.x * 37 + d.x * "
                      "11) % 3600 "
                      "FROM n AS d, n AS a WHERE a.x < " +
                      std::to_string(kPrograms) + " AND d.x < " + std::to_string(kDays) +
                      " ORDER BY d.x DESC, a.x;") &&
         Exec(db, "INSERT INTO app_details " + numbers +
                      "SELECT printf('app%04d', x), printf('Application %04d', x), "
                      "CASE WHEN x % 5 = 0 THEN printf('org.example.App%04d', x) ELSE '' END FROM "
                      "n WHERE x < " +
                      std::to_string(kPrograms) + ";") &&
         Exec(db, "INSERT INTO app_rules " + numbers +
                      "SELECT printf('app%04d', x), 30 + x, 0 FROM n WHERE x < " +
                      std::to_string(ruled) + ";") &&
         Exec(db, "INSERT INTO app_schedules " + numbers +
                      "SELECT printf('app%04d', x), 480, 1200 FROM n WHERE x < " +
                      std::to_string(ruled) + " AND x % 2 = 0;") &&
         Exec(db, "INSERT INTO app_kill_switches(app, triggers) " + numbers +
                      "SELECT printf('app%04d', x), 5 FROM n WHERE x < " + std::to_string(ruled) +
                      " AND x % 4 = 0;") &&
         Exec(db, "COMMIT;");
}

double MedianMicroseconds(int runs, const std::function<void()>& work) {
  std::vector<double> samples;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    samples.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// How many apps entries fit before the reply would pass the limit.
std::size_t EntriesWithinLimit(const std::string& reply) {
  std::size_t fitting = 0;
  for (std::size_t at = reply.find("{\"name\":"); at != std::string::npos;
       at = reply.find("{\"name\":", at + 1)) {
    const std::size_t next = reply.find(",{\"name\":", at);
    const std::size_t end = next == std::string::npos ? reply.size() - 2 : next;
    if (end + 2 >= kReplyLimit) break;  // the entry and the closing "]}"
    ++fitting;
  }
  return fitting;
}

// One database of `programs` programs; false when it could not be made.
bool Measure(int programs, bool with_all_ruled) {
  orvanta::testing::ScratchFolder folder;
  auto db = orvanta::service::OpenDatabase(folder.File("bench.sqlite3"));
  if (!db || !Generate(db.get(), programs, kRuledPrograms)) return false;

  // Prepared, stepped and finalized each time: the same yardstick before and after the service
  // kept its statements.
  const double select_one = MedianMicroseconds(2000, [&] {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db.get(), "SELECT 1;", -1, &statement, nullptr);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
  });
  const double evaluate =
      MedianMicroseconds(2000, [&] { orvanta::service::EvaluateApp(db.get(), "app0000"); });
  std::size_t reply_size = 0;
  const double dashboard = MedianMicroseconds(50, [&] {
    reply_size = orvanta::service::BuildDashboardJson(db.get(), true, true, std::nullopt).size();
  });

  std::printf("programs %d, days %d, programs with rules %d\n", programs, kDays, kRuledPrograms);
  std::printf("SELECT 1 round trip     median %9.1f us\n", select_one);
  std::printf("EvaluateApp             median %9.1f us  (%.1fx SELECT 1)\n", evaluate,
              evaluate / select_one);
  std::printf("BuildDashboardJson      median %9.1f us  (%.1fx SELECT 1)\n", dashboard,
              dashboard / select_one);
  std::printf("dashboard reply         %zu bytes (%s the %zu-byte limit)\n", reply_size,
              reply_size < kReplyLimit ? "below" : "OVER", kReplyLimit);
  if (!with_all_ruled) return reply_size < kReplyLimit;

  // Every program with a rule: the list is no longer capped and the reply outgrows the limit.
  if (!Exec(db.get(), "INSERT OR IGNORE INTO app_rules SELECT app, 45, 0 FROM app_details;"))
    return false;
  const std::string all_ruled =
      orvanta::service::BuildDashboardJson(db.get(), true, true, std::nullopt);
  std::printf(
      "all %d programs with rules: %zu bytes; the limit is reached after %zu listed programs\n",
      programs, all_ruled.size(), EntriesWithinLimit(all_ruled));
  return reply_size < kReplyLimit;
}

}  // namespace

int main() {
  return Measure(500, true) && Measure(5000, false) ? 0 : 1;
}
