#include "app/family/dashboard/kit/overview_figures.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace orvanta::app {
namespace {

constexpr int kWeekDays = 7;
constexpr int kChartApps = 5;

double numberMemberOr(const Json& object, const char* key, double fallback) {
  const auto it = object.find(key);
  return (it != object.end() && it->is_number()) ? it->get<double>() : fallback;
}

// A rule is counted unless ruleMinutes is the number 0; a row without it counts.
bool hasRule(const Json& row) {
  const auto it = row.find("ruleMinutes");
  return it == row.end() || !it->is_number() || it->get<double>() != 0;
}

}  // namespace

double OverviewFigures::secondsOf(const Json& row) {
  return numberMemberOr(row, "seconds", 0);
}

OverviewFigures OverviewFigures::fromStatus(const Json& status, const QList<Json>& rows,
                                            const TitleOf& titleOf, QDate today) {
  OverviewFigures figures;
  figures.totalSeconds = status.is_object() ? numberMemberOr(status, "totalSeconds", 0) : 0;
  figures.collectorActive = status.is_object() && isTrueMember(status, "collectorActive");
  for (const Json& row : rows) {
    if (secondsOf(row) > 0) figures.usedApps.append(row);
    if (hasRule(row)) ++figures.ruleCount;
  }
  std::stable_sort(figures.usedApps.begin(), figures.usedApps.end(),
                   [](const Json& a, const Json& b) { return secondsOf(a) > secondsOf(b); });
  figures.date = statusDate_(status, today);
  figures.weekPoints = weekPointsOf(status, figures.date);
  figures.appPoints = appPointsOf(figures.usedApps, figures.totalSeconds, titleOf);
  return figures;
}

QList<UsagePoint> OverviewFigures::appPointsOf(const QList<Json>& usedApps, double totalSeconds,
                                               const TitleOf& titleOf) {
  // The remainder is taken in seconds, so one second left over is not lost to rounding in hours.
  QList<UsagePoint> points;
  double listedSeconds = 0;
  for (const Json& row : usedApps.mid(0, kChartApps)) {
    const double seconds = secondsOf(row);
    listedSeconds += seconds;
    points.append({titleOf(row), seconds / 3600});
  }
  const double otherSeconds = totalSeconds - listedSeconds;
  if (otherSeconds >= 1) points.append({QStringLiteral("Other apps"), otherSeconds / 3600});
  return points;
}

QDate OverviewFigures::statusDate_(const Json& status, QDate today) {
  const auto it = status.is_object() ? status.find("date") : status.end();
  if (it == status.end() || !it->is_string()) return today;
  const QString text = toQString(it->get<std::string>());
  QDate date = QDate::fromString(text, Qt::ISODate);
  if (!date.isValid()) date = QDateTime::fromString(text, Qt::ISODate).date();
  return date.isValid() ? date : today;
}

QList<UsagePoint> OverviewFigures::weekPointsOf(const Json& status, QDate endDay) {
  QHash<QString, double> secondsByDay;
  const auto history = status.is_object() ? status.find("history") : status.end();
  if (history != status.end() && history->is_array()) {
    for (const Json& day : *history) {
      if (!day.is_object() || !day.contains("date") || !day["date"].is_string() ||
          !day.contains("seconds") || !day["seconds"].is_number())
        continue;
      secondsByDay.insert(toQString(day["date"].get<std::string>()), day["seconds"].get<double>());
    }
  }
  // Calendar days, not 24-hour steps: a daylight-saving day neither repeats nor drops a day.
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  QList<UsagePoint> points;
  for (int back = kWeekDays - 1; back >= 0; --back) {
    const QDate day = endDay.addDays(-back);
    points.append({english.toString(day, QStringLiteral("ddd")),
                   secondsByDay.value(day.toString(QStringLiteral("yyyy-MM-dd")), 0) / 3600});
  }
  return points;
}

QString OverviewFigures::formatHoursHm_(double hours) {
  const long long total = std::llround(hours * 60);  // halves away from zero
  const long long h = total / 60;
  const long long m = total % 60;
  if (h < 1) return QStringLiteral("%1 min").arg(m);
  if (m < 1) return QStringLiteral("%1 hr").arg(h);
  return QStringLiteral("%1 hr %2 min").arg(h).arg(m);
}

}  // namespace orvanta::app
