#include "app/family/remote/phone/phone_screen_values.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "app/family/dashboard/kit/kill_switch_apps.h"
#include "app/family/family_db.h"

namespace orvanta::app {
namespace {

const Json kNull;

const Json& member(const Json& object, const char* key) {
  if (!object.is_object()) return kNull;
  const auto found = object.find(key);
  return found == object.end() ? kNull : *found;
}

QString textOf(const Json& value) {
  return value.is_string() ? toQString(value.get<std::string>()) : QString();
}

double numberMember(const Json& entry, const char* key) {
  const Json& value = member(entry, key);
  return value.is_number() ? value.get<double>() : 0.0;
}

std::optional<int> integerText(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> integerMember(const Json& entry, const char* key) {
  const Json& value = member(entry, key);
  if (!value.is_number()) return std::nullopt;
  return static_cast<int>(wholeMember(entry, key));
}

QString syncLineOf(const PhoneViewFields& f, const std::optional<QDateTime>& synced) {
  if (f.loadingCache) return QStringLiteral("Loading saved Android data…");
  if (!synced) {
    return f.apps.empty() ? QStringLiteral("App usage has not synced yet")
                          : QStringLiteral("Showing saved app usage · sync time unavailable");
  }
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  QString line = QStringLiteral("App usage last synced ") +
                 us.toString(synced->date(), QLocale::LongFormat) + QLatin1Char(' ') +
                 us.toString(synced->time(), QStringLiteral("h:mm AP"));
  if (!f.online) line += QStringLiteral(" · Showing saved data");
  return line;
}

QString protectionLineOf(const PhoneViewFields& f) {
  if (f.pendingProtection)
    return QStringLiteral("Waiting for the child phone to confirm the change");
  if (!f.relayConnected || !f.online) {
    return f.checking ? QStringLiteral("Checking the child phone connection")
                      : QStringLiteral(
                            "The child phone must be online to change protection "
                            "settings");
  }
  if (!f.uninstallLockEnabled || !f.installApprovalBlockFileManagers)
    return QStringLiteral("The child phone has not reported all protection settings yet");
  if (*f.installApprovalBlockFileManagers && f.uninstallLockEnabled != true &&
      f.installApprovalEnabled == false)
    return QStringLiteral("File-manager blocking is inactive while both app protections are off");
  return QString();
}

}  // namespace

QString fmtMins(std::int64_t minutes) {
  const std::int64_t h = minutes / 60;
  const std::int64_t r = ((minutes % 60) + 60) % 60;
  if (h < 1) return QStringLiteral("%1 min").arg(r);
  if (r < 1) return QStringLiteral("%1 hr").arg(h);
  return QStringLiteral("%1 hr %2 min").arg(h).arg(r);
}

QString sleepText(std::int64_t minutes) {
  if (minutes < 60) return QStringLiteral("%1 min").arg(minutes);
  return QStringLiteral("%1h %2m").arg(minutes / 60).arg(minutes % 60);
}

QString clockText(int minuteOfDay) {
  const int hour = minuteOfDay / 60;
  const int shown = hour % 12 == 0 ? 12 : hour % 12;
  return QStringLiteral("%1:%2 %3")
      .arg(shown)
      .arg(minuteOfDay % 60, 2, 10, QLatin1Char('0'))
      .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

std::int64_t wholeMember(const Json& entry, const char* key, std::int64_t fallback) {
  const Json& value = member(entry, key);
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (!value.is_number()) return fallback;
  const double number = value.get<double>();
  if (!std::isfinite(number)) return fallback;
  const double limit = static_cast<double>(std::numeric_limits<std::int64_t>::max());
  return static_cast<std::int64_t>(std::clamp(std::trunc(number), -limit, limit));
}

QString appName(const Json& app) {
  const QString name = textOf(member(app, "appName"));
  return name.isEmpty() ? textOf(member(app, "displayName")) : name;
}

QString appLabel(const Json& app) {
  const QString name = appName(app);
  return name.isEmpty() ? appPackage(app) : name;
}

QString appPackage(const Json& app) {
  return textOf(member(app, "packageName"));
}

PhoneScreenValues PhoneScreenValues::of(const PhoneViewFields& f, const QDateTime& now) {
  PhoneScreenValues v;
  v.status = f.online ? PhoneStatus::kOnline
                      : (f.checking ? PhoneStatus::kChecking : PhoneStatus::kOffline);
  v.statusLine = QStringLiteral("Android Device • ") +
                 (v.status == PhoneStatus::kOnline     ? QStringLiteral("Online")
                  : v.status == PhoneStatus::kChecking ? QStringLiteral("Checking…")
                                                       : QStringLiteral("Offline"));
  if (f.battery) v.statusLine += QStringLiteral(" • Battery %1%").arg(*f.battery);
  std::optional<QDateTime> synced;
  if (f.lastAppsSyncedAt) synced = f.lastAppsSyncedAt->toLocalTime();
  v.syncLine = syncLineOf(f, synced);
  for (const Json& app : f.apps) v.totalAppMinutes += wholeMember(app, "usedMinutes");
  v.minutesToday = f.screenTimeUsedMinutes.value_or(v.totalAppMinutes);
  v.showingLastSync = !f.apps.empty() && (!f.online || !synced || synced->date() != now.date());
  v.protectionEditable = f.relayConnected && f.online && !f.pendingProtection;
  v.protectionLine = protectionLineOf(f);
  const QString query = f.appSearch.trimmed().toLower();
  for (const Json& app : f.apps) {
    if (query.isEmpty() || appName(app).toLower().contains(query) ||
        appPackage(app).toLower().contains(query))
      v.visibleApps.append(app);
  }
  v.fallText = f.fallAlert     ? QStringLiteral("FALL ALERT!")
               : !f.fallActive ? QStringLiteral("Unknown")
               : *f.fallActive ? QStringLiteral("Active")
                               : QStringLiteral("Not Active");
  return v;
}

QList<ProtectionChip> protectionChips(const PhoneViewFields& f) {
  const auto& pending = f.pendingProtection;
  const auto selected = [&](const char* key, const std::optional<bool>& reported, bool absent) {
    if (pending && pending->commandKey == QLatin1String(key)) return pending->value;
    return reported.value_or(absent);
  };
  const bool fileManagers =
      pending && pending->requiresBlockFileManagers
          ? true
          : selected("installApprovalBlockFileManagers", f.installApprovalBlockFileManagers, true);
  return {
      {QStringLiteral("Block app installs"), QStringLiteral("installApproval"),
       QStringLiteral("installApprovalEnabled"),
       selected("installApproval", f.installApprovalEnabled, false),
       f.installApprovalManaged
           ? QStringLiteral("Block Settings, app stores, and app installs")
           : QStringLiteral(
                 "App-level protection. Android-wide restrictions require Device Owner setup.")},
      {QStringLiteral("Block file managers"), QStringLiteral("installApprovalBlockFileManagers"),
       QStringLiteral("installApprovalBlockFileManagers"), fileManagers,
       QStringLiteral("Applies during app install or uninstall protection")},
      {QStringLiteral("Block uninstalling other apps"), QStringLiteral("uninstallLock"),
       QStringLiteral("uninstallLockEnabled"),
       selected("uninstallLock", f.uninstallLockEnabled, true),
       QStringLiteral("Orvanta Nest has its own removal protection")},
  };
}

std::pair<std::optional<int>, std::optional<int>> androidAppSchedule(const PhoneViewFields& f,
                                                                     const Json& app) {
  if (!f.appSchedules)
    return {integerMember(app, "scheduleStartMinute"), integerMember(app, "scheduleEndMinute")};
  const Json& value = member(*f.appSchedules, toUtf8(appPackage(app)).c_str());
  if (!value.is_string()) return {};
  const QStringList parts = textOf(value).split(QLatin1Char(','));
  if (parts.size() != 2) return {};
  return {integerText(parts[0]), integerText(parts[1])};
}

PhoneAppRow PhoneAppRow::of(const PhoneViewFields& f, const Json& app) {
  PhoneAppRow row;
  row.packageName = appPackage(app);
  row.label = appLabel(app);
  row.essential = isEssentialCommunicationAppPackage(row.packageName);
  row.killSwitchEligible = canChooseAndroidKillSwitch(row.packageName);
  const Json& killSwitch = member(f.appKillSwitches, toUtf8(row.packageName).c_str());
  row.locked = !row.essential && killSwitch.is_object() &&
               isAppKillSwitchLocked(member(killSwitch, "lockedUntil"));
  row.blocked = !row.essential && isTrueMember(app, "isBlocked");
  row.limit = wholeMember(app, "dailyLimitMinutes");
  const std::int64_t used = wholeMember(app, "usedMinutes");
  const QString status = row.blocked     ? QStringLiteral("Blocked")
                         : row.limit < 1 ? QStringLiteral("24h default")
                                         : QStringLiteral("Limit: ") + fmtMins(row.limit);
  const auto [start, end] = androidAppSchedule(f, app);
  const QString hours =
      start && end ? QStringLiteral(" • Allowed %1–%2").arg(clockText(*start), clockText(*end))
                   : QString();
  row.statusLine =
      QStringLiteral("Used: ") + fmtMins(used) + QStringLiteral(" • ") + status + hours;
  const double limit = row.limit < 1 ? 1440.0 : static_cast<double>(row.limit);
  row.progress = row.blocked ? 1.0 : std::clamp(static_cast<double>(used) / limit, 0.0, 1.0);
  row.overLimit = row.blocked || (row.limit > 0 && used >= row.limit);
  row.allowed = row.essential || (!row.locked && !row.blocked);
  return row;
}

QList<std::pair<QString, QString>> lastSevenDays(QDate today) {
  static const char* const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  QList<std::pair<QString, QString>> days;
  for (int i = 6; i >= 0; --i) {
    const QDate day = today.addDays(-i);
    days.append(
        {day.toString(QStringLiteral("yyyy-MM-dd")), QLatin1String(kDays[day.dayOfWeek() - 1])});
  }
  return days;
}

namespace {

std::map<QString, Json> healthByDate(const PhoneViewFields& f) {
  std::map<QString, Json> byDate;
  for (const Json& entry : f.health7Days) {
    const Json& date = member(entry, "date");
    if (date.is_string()) byDate[textOf(date)] = entry;
  }
  return byDate;
}

QList<Json> usedAppsByMinutes(const PhoneViewFields& f) {
  QList<Json> used;
  for (const Json& app : f.apps)
    if (wholeMember(app, "usedMinutes") > 0) used.append(app);
  std::stable_sort(used.begin(), used.end(), [](const Json& a, const Json& b) {
    return numberMember(a, "usedMinutes") > numberMember(b, "usedMinutes");
  });
  return used.mid(0, 5);
}

}  // namespace

QList<UsagePoint> screenTimePoints(const PhoneViewFields& f, QDate today) {
  const auto health = healthByDate(f);
  QList<UsagePoint> points;
  for (const auto& [key, label] : lastSevenDays(today)) {
    std::int64_t minutes = 0;
    if (const auto synced = f.syncedScreenMinutes.find(key); synced != f.syncedScreenMinutes.end())
      minutes = synced->second;
    else if (const auto entry = health.find(key); entry != health.end())
      minutes = wholeMember(entry->second, "screenMinutes");
    points.append({label, static_cast<double>(minutes) / 60.0});
  }
  return points;
}

QList<Json> mostUsedApps(const PhoneViewFields& f) {
  return usedAppsByMinutes(f);
}

QList<UsagePoint> appShares(const PhoneViewFields& f) {
  QList<UsagePoint> shares;
  double shareHours = 0;
  std::int64_t total = 0;
  for (const Json& app : f.apps) total += wholeMember(app, "usedMinutes");
  for (const Json& app : usedAppsByMinutes(f)) {
    QString label = appName(app);
    if (label.isEmpty()) label = appPackage(app);
    const double hours = numberMember(app, "usedMinutes") / 60.0;
    shares.append({label, hours});
    shareHours += hours;
  }
  const double rest = static_cast<double>(total) / 60.0 - shareHours;
  if (rest >= 1.0 / 60.0 - 1e-9) shares.append({QStringLiteral("Other apps"), rest});
  return shares;
}

QList<HealthPoint> healthPoints(const PhoneViewFields& f, QDate today) {
  const auto health = healthByDate(f);
  QList<HealthPoint> points;
  for (const auto& [key, label] : lastSevenDays(today)) {
    HealthPoint point{label};
    if (const auto entry = health.find(key); entry != health.end()) {
      point.steps = numberMember(entry->second, "steps");
      point.sleepHours = numberMember(entry->second, "sleepMinutes") / 60.0;
    }
    points.append(point);
  }
  return points;
}

}  // namespace orvanta::app
