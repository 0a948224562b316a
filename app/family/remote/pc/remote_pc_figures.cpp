#include "app/family/remote/pc/remote_pc_figures.h"

#include <algorithm>

#include "app/family/dashboard/kit/kill_switch_apps.h"
#include "app/family/remote/pc/remote_pc_format.h"
#include "app/family/remote/pc/remote_pc_snapshot.h"
#include "app/family/remote/pc/windows_app_title.h"

namespace orvanta::app {
namespace {

std::int64_t secondsOf(const Json& app) {
  return integerOf(app, "seconds").value_or(0);
}

std::optional<GeoPoint> positionOf(const Json& snapshot) {
  const auto lat = snapshot.find("lat");
  const auto lng = snapshot.find("lng");
  if (lat == snapshot.end() || lng == snapshot.end() || !lat->is_number() || !lng->is_number())
    return std::nullopt;
  return GeoPoint{lat->get<double>(), lng->get<double>()};
}

// " • Allowed 9:00 AM–10:00 PM" when both ends are set and not negative.
QString allowedHoursText(const Json& app) {
  const auto start = integerOf(app, "scheduleStartMinute");
  const auto end = integerOf(app, "scheduleEndMinute");
  if (!start || !end || *start < 0 || *end < 0) return QString();
  return QStringLiteral(" \u2022 Allowed %1\u2013%2")
      .arg(fmtMinuteOfDay(*start), fmtMinuteOfDay(*end));
}

}  // namespace

RemotePcFigures RemotePcFigures::of(const Json& snapshot, std::int64_t deviceSeconds, QDate today) {
  RemotePcFigures figures;
  if (!snapshot.is_object()) return figures;
  const auto apps = snapshot.find("apps");
  if (apps != snapshot.end() && apps->is_array()) {
    for (const Json& app : *apps) {
      if (app.is_object()) figures.apps.append(app);
    }
  }
  for (const Json& app : figures.apps) {
    if (secondsOf(app) > 0) figures.usedApps.append(app);
    if (integerOf(app, "ruleMinutes").value_or(0) != 0) ++figures.appsWithRules;
  }
  std::stable_sort(figures.usedApps.begin(), figures.usedApps.end(),
                   [](const Json& a, const Json& b) { return secondsOf(a) > secondsOf(b); });
  figures.screenSeconds = screenSecondsOf(snapshot, deviceSeconds);
  figures.weekPoints = OverviewFigures::weekPointsOf(snapshot, today);
  figures.appPoints = OverviewFigures::appPointsOf(
      figures.usedApps, static_cast<double>(figures.screenSeconds), &windowsAppTitle);
  figures.position = positionOf(snapshot);
  return figures;
}

QList<Json> filteredPcApps(const QList<Json>& apps, const QString& searchText) {
  const QString query = searchText.trimmed().toLower();
  if (query.isEmpty()) return apps;
  QList<Json> found;
  for (const Json& app : apps) {
    if (windowsAppTitle(app).toLower().contains(query) ||
        textMemberOr(app, "name", QString()).toLower().contains(query))
      found.append(app);
  }
  return found;
}

PcAppRow PcAppRow::of(const Json& app) {
  PcAppRow row;
  row.name = textMemberOr(app, "name", QString());
  row.title = windowsAppTitle(app);
  row.seconds = secondsOf(app);
  row.essential = isWindowsWhatsApp(app.value("name", Json()));
  row.restrictable = canRestrictWindowsApp(app);
  row.ruleMinutes = row.essential ? 0 : integerOf(app, "ruleMinutes").value_or(0);
  row.blocked = row.ruleMinutes == -1;
  const double usedMinutes = row.seconds / 60.0;
  if (row.essential) {
    row.subtitle = row.name + QStringLiteral(" \u00B7 Essential app");
  } else {
    const QString rule = row.blocked ? QStringLiteral("Blocked")
                         : row.ruleMinutes < 1
                             ? QStringLiteral("24h default")
                             : QStringLiteral("%1 min limit").arg(row.ruleMinutes);
    row.subtitle = row.name + QStringLiteral(" \u00B7 ") + rule + allowedHoursText(app);
  }
  const double limit = row.ruleMinutes < 1 ? 1440.0 : static_cast<double>(row.ruleMinutes);
  row.progress = row.blocked ? 1.0 : std::clamp(usedMinutes / limit, 0.0, 1.0);
  row.overLimit = row.blocked || (row.ruleMinutes > 0 && usedMinutes >= row.ruleMinutes);
  row.offersKillSwitch =
      row.restrictable && row.name.compare(QLatin1String("phoneexperiencehost.exe")) != 0;
  row.killSwitchLocked = isAppKillSwitchLocked(app.value("killSwitchLockedUntil", Json()));
  return row;
}

}  // namespace orvanta::app
