#include "app/family/dashboard/app_controls/app_rule_rows.h"

#include "app/family/dashboard/kit/kill_switch_apps.h"
#include "app/family/dashboard/state/windows_family_home_state.h"

namespace orvanta::app {
namespace {

Json member(const Json& row, const char* key) {
  const auto it = row.find(key);
  return it == row.end() ? Json() : *it;
}

}  // namespace

QString rowName(const Json& row) {
  const Json name = member(row, "name");
  return name.is_string() ? toQString(name.get<std::string>()) : QString();
}

std::int64_t rowNumberOr(const Json& row, const char* key, std::int64_t fallback) {
  const Json value = member(row, key);
  return value.is_number() ? truncatedInteger(value, key) : fallback;
}

std::optional<QString> appRuleText(const Json& row) {
  if (isWindowsWhatsApp(member(row, "name"))) return QStringLiteral("Essential app");
  if (isAppKillSwitchLocked(member(row, "killSwitchLockedUntil"))) {
    return QStringLiteral("Locked until midnight");
  }
  if (isTrueMember(row, "temporarilyAllowed")) return QStringLiteral("Temporarily allowed");
  const std::int64_t minutes = rowNumberOr(row, "ruleMinutes", 0);
  if (minutes == -1) return QStringLiteral("Blocked");
  if (minutes < 1) return std::nullopt;
  return WindowsFamilyHomeState::duration(Json(minutes * 60)) + QStringLiteral(" daily limit");
}

bool isRestrictableAppRow(const Json& row) {
  return canRestrictWindowsApp(row);
}

bool offersKillSwitch(const Json& row) {
  const Json name = member(row, "name");
  return canRestrictWindowsApp(row) &&
         !(name.is_string() && name.get<std::string>() == kPhoneCompanionHost);
}

QList<Json> filterAppRows(const QList<Json>& rows, const QString& searchText) {
  const QString query = searchText.trimmed().toLower();
  if (query.isEmpty()) return rows;
  QList<Json> kept;
  for (const Json& row : rows) {
    if (WindowsFamilyHomeState::appTitle(row).toLower().contains(query) ||
        rowName(row).toLower().contains(query)) {
      kept.append(row);
    }
  }
  return kept;
}

}  // namespace orvanta::app
