#include "app/family/family_db.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

std::int64_t now() {
  return platform::CurrentClock().UnixMilliseconds();
}

}  // namespace

QCoro::Task<> FamilyDb::addEvent(QString eventType, QString subtitle, QString title) {
  auto db = co_await database();
  Json row = Json::object();
  row["event_type"] = toUtf8(selfMode_ ? QStringLiteral("self:") + eventType : eventType);
  row["title"] = toUtf8(title);
  row["subtitle"] = toUtf8(subtitle);
  row["created_at"] = now();
  db->insert("family_events", row);
}

QCoro::Task<> FamilyDb::logPillInventory(QString action, QString childId, QString medicineName,
                                         std::int64_t remainingQty,
                                         std::optional<std::int64_t> occurredAt) {
  auto db = co_await database();
  Json row = Json::object();
  row["medicine_name"] = toUtf8(medicineName);
  row["action"] = toUtf8(action);
  row["remaining_qty"] = remainingQty;
  row["child_id"] = toUtf8(childId);
  row["created_at"] = occurredAt.value_or(now());
  db->insert("pill_logs", row);
}

QCoro::Task<> FamilyDb::recordAppUnblockRequest(QString childId, QString title,
                                                QString payloadJson) {
  auto db = co_await database();
  // One row per request: a child may ask for several apps before a parent answers.
  Json row = Json::object();
  row["child_id"] = toUtf8(childId);
  row["title"] = toUtf8(title);
  row["payload"] = toUtf8(payloadJson);
  row["created_at"] = now();
  db->insert("app_unblock_requests", row);
}

QCoro::Task<> FamilyDb::setWebsiteBlocked(QString domain, bool blocked) {
  auto db = co_await database();
  const QString host = domain.trimmed().toLower();
  if (host.isEmpty()) co_return;
  if (blocked) {
    if (isProtectedDomain(host)) co_return;
    db->execute(
        "INSERT INTO blocked_websites (domain, created_at) VALUES (?, ?) ON CONFLICT (domain) DO "
        "NOTHING",
        Json::array({toUtf8(host), now()}));
  } else {
    db->remove("blocked_websites", "domain = ?", Json::array({toUtf8(host)}));
  }
}

QCoro::Task<QStringList> FamilyDb::getBlockedWebsites() {
  auto db = co_await database();
  QStringList domains;
  for (const Json& row :
       db->rawQuery("SELECT domain FROM blocked_websites ORDER BY created_at, domain")) {
    domains.append(textForm(row["domain"]));
  }
  co_return domains;
}

QCoro::Task<bool> FamilyDb::claimIncomingCommand(QString commandId) {
  auto db = co_await database();
  co_return db->rawUpdate(
      "INSERT INTO claimed_commands (command_id, claimed_at) VALUES (?, ?) ON CONFLICT "
      "(command_id) DO NOTHING",
      Json::array({toUtf8(commandId), now()})) == 1;
}

}  // namespace orvanta::app
