#include <algorithm>

#include "app/family/family_db.h"
#include "app/support/app_errors.h"
#include "app/support/legacy_preferences.h"

namespace orvanta::app {
namespace {

constexpr std::size_t kMaxChatEntries = 200;

// The stored log; absent or empty is an empty list, anything but an array of objects raises.
Json storedLog() {
  const auto text = LegacyPreferences::getString(QLatin1String(FamilyDb::kChatKey));
  if (!text || text->isEmpty()) return Json::array();
  Json log = parseJson(*text);
  if (!log.is_array()) throw FormatError(QStringLiteral("Chat log is not a list"));
  for (const Json& entry : log) {
    if (!entry.is_object()) throw FormatError(QStringLiteral("Chat log entry is not a map"));
  }
  return log;
}

double timestampOf(const Json& entry) {
  const auto it = entry.find("timestamp");
  if (it == entry.end() || it->is_null()) return 0;
  if (!it->is_number()) throw FormatError(QStringLiteral("Chat timestamp is not a number"));
  return it->get<double>();
}

bool sameMessage(const Json& stored, const Json& entry) {
  for (const char* key : {"peer_id", "is_me", "timestamp", "sender_role", "message"}) {
    const auto it = stored.find(key);
    if (it == stored.end() || *it != entry[key]) return false;
  }
  return true;
}

}  // namespace

QCoro::Task<> FamilyDb::addChatMessage(bool isMe, QString message, QString peerId,
                                       QString senderName, QString senderRole,
                                       std::int64_t timestamp) {
  Json log = storedLog();
  Json entry = Json::object();
  entry["peer_id"] = toUtf8(peerId);
  entry["sender_role"] = toUtf8(senderRole);
  entry["sender_name"] = toUtf8(senderName);
  entry["message"] = toUtf8(message);
  entry["timestamp"] = timestamp;
  entry["is_me"] = isMe ? 1 : 0;
  if (std::any_of(log.begin(), log.end(),
                  [&](const Json& stored) { return sameMessage(stored, entry); })) {
    co_return;
  }
  log.push_back(std::move(entry));
  if (log.size() > kMaxChatEntries)
    log.erase(log.begin(), log.begin() + (log.size() - kMaxChatEntries));
  LegacyPreferences::setString(QLatin1String(kChatKey), toQString(dumpJson(log)));
}

QCoro::Task<QList<Json>> FamilyDb::getChatMessages(QString peerId, std::int64_t limit) {
  QList<Json> entries;
  if (peerId.trimmed().isEmpty() || limit <= 0) co_return entries;
  try {
    const auto text = LegacyPreferences::getString(QLatin1String(kChatKey));
    if (!text || text->isEmpty()) co_return entries;
    const Json log = parseJson(*text);
    if (!log.is_array()) co_return entries;
    const std::string peer = toUtf8(peerId);
    for (const Json& entry : log) {
      const auto id = entry.is_object() ? entry.find("peer_id") : entry.end();
      if (entry.is_object() && id != entry.end() && *id == peer) entries.append(entry);
    }
    std::vector<std::pair<double, Json>> keyed;
    for (const Json& entry : entries) keyed.emplace_back(timestampOf(entry), entry);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    entries.clear();
    const std::size_t skip =
        keyed.size() > static_cast<std::size_t>(limit) ? keyed.size() - limit : 0;
    for (std::size_t i = skip; i < keyed.size(); ++i) entries.append(keyed[i].second);
  } catch (const std::exception&) {
    entries.clear();
  }
  co_return entries;
}

}  // namespace orvanta::app
