/*
 * Builds the JSON replies for the dashboard, the locked state and the website list by appending
 * text directly. The dashboard first sweeps the kill switches, then runs one query whose rows
 * become the apps entries, and adds the device settings and the daily history from separate reads.
 * The locked reply uses only its arguments and never touches the database. The field helpers end
 * each field with a comma, so the last field of an object is written without them.
 */
#include "service/rules/status_replies.h"

#include <cstdint>

#include "platform/clock/clock.h"
#include "service/app_names/app_names.h"
#include "service/rules/kill_switch_sweep.h"
#include "service/rules/rules_database.h"
#include "service/text/json_text.h"

namespace orvanta::service {
namespace {

// Still says online: the service answered, only its data could not be read.
constexpr std::string_view kDashboardError = "{\"online\":true,\"error\":\"database\"}";
constexpr std::string_view kWebsiteListError = "{\"error\":\"database\"}";

// ?1 today, ?2 the current Unix second. The programs listed are those with a rule, allowed hours
// or a kill switch in force, and the 30 most used today; only those are joined with the rest.
constexpr std::string_view kProgramQuery =
    "WITH today AS (SELECT app, seconds FROM usage_daily WHERE day = ?1), "
    "apps AS (SELECT app FROM app_rules UNION SELECT app FROM app_schedules "
    "UNION SELECT app FROM app_kill_switches WHERE triggers > 0 OR locked_until > ?2 "
    "UNION SELECT app FROM (SELECT app FROM today ORDER BY seconds DESC, app LIMIT 30)) "
    "SELECT apps.app, COALESCE(today.seconds, 0), (SELECT COALESCE(SUM(seconds), 0) FROM today), "
    "COALESCE(display_name, ''), COALESCE(package_family, ''), COALESCE(minutes, 0), "
    "COALESCE(override_until > ?2, 0), COALESCE(app_schedules.start_minute, -1), "
    "COALESCE(app_schedules.end_minute, -1), COALESCE(triggers, 0), "
    "COALESCE(CASE WHEN locked_until > ?2 THEN locked_until * 1000 "
    "WHEN (matched_triggers & 3) != 0 THEN (?2 + 60) * 1000 ELSE 0 END, 0) "
    "FROM apps LEFT JOIN today ON apps.app = today.app "
    "LEFT JOIN app_details ON apps.app = app_details.app "
    "LEFT JOIN app_rules ON apps.app = app_rules.app "
    "LEFT JOIN app_schedules ON apps.app = app_schedules.app "
    "LEFT JOIN app_kill_switches ON apps.app = app_kill_switches.app "
    "ORDER BY app_rules.app IS NULL, today.seconds DESC, apps.app;";

// Writes the key unescaped, so it must be a plain literal; values from the database go through
// JsonQuote.
void AppendKey(std::string& out, std::string_view key) {
  out += '"';
  out += key;
  out += "\":";
}

void AppendIntField(std::string& out, std::string_view key, std::int64_t value) {
  AppendKey(out, key);
  out += std::to_string(value);
  out += ',';
}

void AppendBoolField(std::string& out, std::string_view key, bool value) {
  AppendKey(out, key);
  AppendJsonBool(out, value);
  out += ',';
}

void AppendTextField(std::string& out, std::string_view key, std::string_view value) {
  AppendKey(out, key);
  out += JsonQuote(value);
  out += ',';
}

// One apps entry; a program the service never judges shows neutral rule fields.
void AppendAppEntry(std::string& out, const StatementHolder& row) {
  // The column numbers here and below follow the SELECT list of kProgramQuery; change both
  // together.
  const std::string name = row.ColumnText(0);
  const bool restrictable = IsRestrictableApp(name);
  out += '{';
  AppendTextField(out, "name", name);
  AppendTextField(out, "displayName", row.ColumnText(3));
  AppendTextField(out, "packageFamily", row.ColumnText(4));
  AppendIntField(out, "ruleMinutes", restrictable ? row.ColumnInt(5) : 0);
  AppendBoolField(out, "temporarilyAllowed", restrictable && row.ColumnInt(6) != 0);
  AppendBoolField(out, "canRestrict", restrictable);
  // -1 stands for no allowed hours, because 0 is a real start: midnight.
  AppendIntField(out, "scheduleStartMinute", restrictable ? row.ColumnInt(7) : -1);
  AppendIntField(out, "scheduleEndMinute", restrictable ? row.ColumnInt(8) : -1);
  AppendIntField(out, "killSwitchTriggers", restrictable ? row.ColumnInt(9) : 0);
  // Milliseconds, while the table holds seconds: a lock until 5000 gives 5000000. With no lock
  // running but either of the two lowest matched_triggers bits set, the query gives a minute from
  // now, so at second 2000 the field is 2060000. Otherwise it is 0.
  AppendIntField(out, "killSwitchLockedUntil", restrictable ? row.ColumnInt64(10) : 0);
  // Last field of the entry, so it is written without the helper's trailing comma.
  AppendKey(out, "seconds");
  out += std::to_string(row.ColumnInt64(1));
  out += '}';
}

// Covers today and the 29 days before it: for 2024-03-30 it starts at 2024-03-01. Days without
// usage have no rows and are left out, so a reader must go by the dates and not by position.
void AppendHistory(std::string& out, sqlite3* db, const std::string& today) {
  StatementHolder history(
      db,
      "SELECT day, SUM(seconds) FROM usage_daily WHERE day BETWEEN date(?1,'-29 days') AND ?1 "
      "GROUP BY day ORDER BY day;");
  // Leaves the array empty, and the reply stays well-formed.
  if (!history || !history.BindText(1, today)) return;
  bool first = true;
  while (history.Step() == SQLITE_ROW) {
    if (!first) out += ',';
    first = false;
    out += "{\"date\":";
    out += JsonQuote(history.ColumnText(0));
    out += ",\"seconds\":";
    out += std::to_string(history.ColumnInt64(1));
    out += '}';
  }
}

}  // namespace

std::string BuildDashboardJson(sqlite3* db, bool collector_active, bool pin_configured,
                               std::optional<bool> administrator_account) {
  // Comes before the query, which reads app_kill_switches, so that whatever the sweep changes
  // there shows in this reply.
  SweepKillSwitches(db);
  const std::string today = TodayText();
  // Programs with a rule come first, because IS NULL gives 0 for them and 1 for the rest; then
  // most seconds today, then name. ?1 and ?2 occur several times in the text, but one bind fills
  // every occurrence.
  StatementHolder programs(db, kProgramQuery);
  if (!programs || !programs.BindText(1, today) ||
      !programs.BindInt64(2, platform::CurrentClock().UnixSeconds())) {
    return std::string(kDashboardError);
  }
  // Collected apart from the reply, because totalSeconds stands ahead of the list and is known
  // only once a row has been read.
  std::string apps;
  std::int64_t total_seconds = 0;
  bool first = true;
  while (programs.Step() == SQLITE_ROW) {
    if (!first) apps += ',';
    first = false;
    // Each row carries the same sum over all of today's programs, including those beyond the 30
    // listed. With no rows it stays 0, which fits: any usage today would have put a program in the
    // list.
    total_seconds = programs.ColumnInt64(2);
    AppendAppEntry(apps, programs);
  }

  // A failed read gives the defaults with configured false, so the dashboard is still sent.
  const DowntimeSettings downtime = ReadDowntimeSettings(db);
  std::string out = "{\"online\":true,\"date\":\"" + today + "\",";
  AppendIntField(out, "totalSeconds", total_seconds);
  AppendBoolField(out, "collectorActive", collector_active);
  AppendBoolField(out, "pinConfigured", pin_configured);
  // Three states: null tells the reader that the account type is unknown, which is not the same as
  // false.
  AppendKey(out, "administratorAccount");
  if (administrator_account) {
    AppendJsonBool(out, *administrator_account);
  } else {
    out += "null";
  }
  out += ',';
  AppendBoolField(out, "remoteLocationEnabled", IsRemoteLocationEnabled(db));
  AppendIntField(out, "dailyLimitMinutes", ReadDailyLimitMinutes(db));
  AppendBoolField(out, "downtimeConfigured", downtime.configured);
  AppendBoolField(out, "downtimeEnabled", downtime.enabled);
  AppendIntField(out, "downtimeStartMin", downtime.startMinute);
  AppendIntField(out, "downtimeEndMin", downtime.endMinute);
  out += "\"history\":[";
  AppendHistory(out, db, today);
  out += "],\"apps\":[";
  out += apps;
  out += "]}";
  return out;
}

// Carries no usage, rules or settings, only what a client needs to know while locked.
std::string BuildLockedStatusJson(bool pin_configured, bool pin_setup_available,
                                  bool collector_active) {
  std::string out = "{\"online\":true,\"locked\":true,";
  AppendBoolField(out, "pinConfigured", pin_configured);
  AppendBoolField(out, "pinSetupAvailable", pin_setup_available);
  // Written by hand because it is the last field and takes no comma.
  AppendKey(out, "collectorActive");
  AppendJsonBool(out, collector_active);
  out += '}';
  return out;
}

std::string BuildWebsiteListJson(sqlite3* db, bool connected) {
  StatementHolder hosts(db, "SELECT host FROM website_rules ORDER BY host;");
  if (!hosts) return std::string(kWebsiteListError);
  std::string out = "{\"connected\":";
  AppendJsonBool(out, connected);
  out += ",\"systemWide\":false,\"domains\":[";
  bool first = true;
  int step = SQLITE_ROW;
  while ((step = hosts.Step()) == SQLITE_ROW) {
    if (!first) out += ',';
    first = false;
    out += JsonQuote(hosts.ColumnText(0));
  }
  // A read that broke off is answered with the error, since a shortened list would look complete.
  if (step != SQLITE_DONE) return std::string(kWebsiteListError);
  out += "]}";
  return out;
}

}  // namespace orvanta::service
