#include <QDate>
#include <QDateTime>
#include <map>

#include "app/family/family_db.h"
#include "platform/clock/clock.h"

namespace orvanta::app {

QCoro::Task<> FamilyDb::saveChildHealth7Days(QString childId, QList<Json> days) {
  if (childId.isEmpty()) co_return;
  co_await updateParentHistory(QStringLiteral("child_health_7d_") + childId, std::move(days));
}

QCoro::Task<QList<Json>> FamilyDb::updateParentHistory(QString key, QList<Json> days) {
  auto db = co_await database();
  const QDate today =
      QDateTime::fromMSecsSinceEpoch(platform::CurrentClock().UnixMilliseconds()).date();
  const QString first = today.addDays(-29).toString(Qt::ISODate);
  const QString last = today.addDays(1).toString(Qt::ISODate);

  // Day text to day map; a given day replaces the stored one of the same date.
  std::map<QString, Json> byDate;
  auto take = [&](const Json& day) {
    const QString date = day.is_object() ? textMemberOr(day, "date", QString()) : QString();
    if (!QDate::fromString(date, Qt::ISODate).isValid()) return;
    if (date >= first && date <= last) byDate[date] = day;
  };
  const auto rows = db->rawQuery("SELECT days_json FROM parent_histories WHERE history_key = ?",
                                 Json::array({toUtf8(key)}));
  if (!rows.empty()) {
    const Json stored = parseJson(textForm(rows.front()["days_json"]));
    if (stored.is_array()) {
      for (const Json& day : stored) take(day);
    }
  }
  for (const Json& day : days) take(day);

  QList<Json> history;
  Json text = Json::array();
  for (const auto& [date, day] : byDate) {
    history.append(day);
    text.push_back(day);
  }
  db->execute(
      "INSERT INTO parent_histories (history_key, days_json) VALUES (?, ?)"
      " ON CONFLICT (history_key) DO UPDATE SET days_json = excluded.days_json",
      Json::array({toUtf8(key), dumpJson(text)}));
  co_return history;
}

}  // namespace orvanta::app
