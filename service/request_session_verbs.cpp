#include "service/request_session_verbs.h"

#include "service/request_fields.h"
#include "service/rule_evaluation.h"
#include "service/rules_database.h"

namespace orvanta::service {
namespace {

constexpr int kLastMinuteOfDay = 1439;

std::string LocationSetting(RequestContext& context, std::string_view rest) {
  const auto tab = rest.find('\t');
  if (tab == std::string_view::npos || !context.TokenValid(rest.substr(0, tab))) {
    return std::string(kDenied);
  }
  const auto value = rest.substr(tab + 1);
  if (value != "on" && value != "off") return std::string(kDenied);
  return SaveRemoteLocationSetting(context.state.db(), value == "on") ? "ok" : "database";
}

std::string DowntimeSetting(RequestContext& context, std::string_view rest) {
  const auto fields = SplitTabs(rest);
  if (fields.size() != 4 || !context.TokenValid(fields[0])) return std::string(kDenied);
  const auto mode = fields[1];
  const auto start = ParseWholeDecimal(fields[2]);
  const auto end = ParseWholeDecimal(fields[3]);
  if ((mode != "on" && mode != "off") || !start || !end) return std::string(kDenied);
  if (*start < 0 || *start > kLastMinuteOfDay || *end < 0 || *end > kLastMinuteOfDay) {
    return std::string(kDenied);
  }
  const bool on = mode == "on";
  if (on && *start == *end) return std::string(kDenied);
  return SaveDowntime(context.state.db(), on ? 1 : 0, *start, *end, NowUnixMilliseconds())
             ? "ok"
             : "database";
}

std::string ScheduleSave(RequestContext& context, std::string_view rest) {
  const auto fields = SplitTabs(rest);
  if (fields.size() != 4 || context.state.pins.VerifyPin(fields[0]) != "ok")
    return std::string(kDenied);
  const auto start = ParseWholeDecimal(fields[2]);
  const auto end = ParseWholeDecimal(fields[3]);
  if (!start || !end) return std::string(kDenied);
  return SaveAppSchedule(context.state.db(), fields[1], *start, *end) ? "ok" : "invalid";
}

}  // namespace

std::optional<std::string> HandleSessionVerb(RequestContext& context, std::string_view request) {
  ParentPinStore& pins = context.state.pins;
  const std::uint32_t session_id = context.caller.session_id;
  std::string_view rest;
  if (MatchVerbWithFields(request, "dashboard_unlock", &rest)) {
    return pins.OpenDashboardSession(session_id, rest);
  }
  if (MatchVerbWithFields(request, "dashboard_lock", &rest)) {
    pins.CloseDashboardSession(session_id, rest);
    return "ok";
  }
  if (MatchVerbWithFields(request, "location_setting", &rest))
    return LocationSetting(context, rest);
  if (MatchVerbWithFields(request, "downtime_setting", &rest))
    return DowntimeSetting(context, rest);
  if (MatchVerbWithFields(request, "schedule_save", &rest)) return ScheduleSave(context, rest);
  return std::nullopt;
}

}  // namespace orvanta::service
