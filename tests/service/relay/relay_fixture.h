#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "service/rules/kill_switches.h"
#include "tests/service/server/request_server_fixture.h"

namespace orvanta::service {

// The request server state on a scratch database, with relayed commands sent as the bridge.
class RelayTest : public RequestServerTest {
 public:
  std::string Relay(std::string_view command) {
    return Send("relay\t" + std::string(command), LocalService());
  }
  // A heartbeat of the enrolled account, so the collector counts as active.
  void Heartbeat() { SendInSession("idle"); }

  std::optional<std::int64_t> Setting(std::string_view name) {
    StatementHolder query(state_.db(), "SELECT enabled FROM device_settings WHERE name = ?;");
    query.BindText(1, name);
    if (query.Step() != SQLITE_ROW) return std::nullopt;
    return query.ColumnInt64(0);
  }
  std::optional<int> RuleMinutes(std::string_view app) {
    StatementHolder query(state_.db(), "SELECT minutes FROM app_rules WHERE app = ?;");
    query.BindText(1, app);
    if (query.Step() != SQLITE_ROW) return std::nullopt;
    return query.ColumnInt(0);
  }
  std::optional<std::pair<int, int>> Schedule(std::string_view app) {
    StatementHolder query(state_.db(),
                          "SELECT start_minute, end_minute FROM app_schedules WHERE app = ?;");
    query.BindText(1, app);
    if (query.Step() != SQLITE_ROW) return std::nullopt;
    return std::pair{query.ColumnInt(0), query.ColumnInt(1)};
  }
  int Triggers(std::string_view app) { return ReadKillSwitch(state_.db(), app).triggers; }
  int Count(std::string_view table) {
    StatementHolder query(state_.db(), "SELECT COUNT(*) FROM " + std::string(table) + ";");
    return query.Step() == SQLITE_ROW ? query.ColumnInt(0) : -1;
  }
};

}  // namespace orvanta::service
