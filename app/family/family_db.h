#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/family/app_rule_record.h"
#include "app/services/local_database.h"
#include "app/support/json.h"

namespace orvanta::app {

struct DowntimeSchedule {
  bool enabled = false;
  std::int64_t startMin = 1320;  // 22:00
  std::int64_t endMin = 360;     // 06:00
  bool operator==(const DowntimeSchedule&) const = default;
};

// The family rule store: rules, flags, events and histories of the phone-side family roles.
// `hashPin`, `isProtectedDomain`, the downtime schedule and the chat log work everywhere; the
// other operations first await the local database and, where none opens (the desktop build),
// fail with its error before they read or write anything.
class FamilyDb {
 public:
  // The store of the family roles, and the one in which a device sets rules for itself.
  static FamilyDb& instance();
  static FamilyDb& self();

  bool selfMode() const { return selfMode_; }

  // Base64 of AES-256-ECB (PKCS7) over salt prefix + trimmed PIN under the PIN hash key: the
  // form the phone app verifies.
  QString hashPin(const QString& pin) const;
  // Whether the text names or contains the product's own domain (never blockable).
  static bool isProtectedDomain(const QString& domain);

  // Kept in the preferences under "self_downtime", "parent_child_downtime_<child>" or
  // "child_downtime" with "_enabled", "_start_min" and "_end_min".
  QCoro::Task<> setDowntimeSchedule(QString childId, bool enabled, std::int64_t startMinute,
                                    std::int64_t endMinute, bool selfMode);
  QCoro::Task<DowntimeSchedule> getDowntimeSchedule(bool selfMode, QString childId = QString());

  // The chat log in "family_chat_messages_v1": newest 200, a repeat stored once.
  static constexpr const char* kChatKey = "family_chat_messages_v1";
  QCoro::Task<> addChatMessage(bool isMe, QString message, QString peerId, QString senderName,
                               QString senderRole, std::int64_t timestamp);
  // The peer's entries oldest first, at most the newest `limit`; nothing on any error.
  QCoro::Task<QList<Json>> getChatMessages(QString peerId, std::int64_t limit = 120);

  // The local database with this store's tables prepared.
  QCoro::Task<std::shared_ptr<LocalDatabase>> database();

  QCoro::Task<QList<AppRuleRecord>> getAppRules();
  // Each app map: packageName, appName, usedMinutes (category optional).
  QCoro::Task<> syncInstalledAppsFromChild(QList<Json> apps);
  QCoro::Task<> setAppBlockOrLimit(QString packageName, QString appName, std::int64_t limitMinutes,
                                   bool blocked);
  QCoro::Task<> addAppExtraTime(QString packageName, std::int64_t extraMinutes);
  QCoro::Task<> addExtraTimeToAllLimitedApps(std::int64_t minutes);
  // `schedules`: package to schedule object.
  QCoro::Task<> replaceChildAppSchedules(QString childId, Json schedules);

  QCoro::Task<> markDeviceLinked(bool linked);
  QCoro::Task<> setChildAppLocked(bool locked);
  QCoro::Task<bool> isChildAppLocked();
  QCoro::Task<> setChildPinHashDirect(QString hash);
  QCoro::Task<> setPowerOffLockEnabled(bool enabled);
  QCoro::Task<> setUninstallLockEnabled(bool enabled);
  QCoro::Task<> setLocationAccessLock(std::chrono::milliseconds duration);
  QCoro::Task<> saveChildActiveMedicines(QString childId, QList<Json> medicines);
  // Applies a lock (isLock) or pause state unless a newer one is stored; whether it applied.
  QCoro::Task<bool> applyChildControl(bool isLock, bool stateOn, std::int64_t timestamp);
  // {"locked", "lockTimestamp", "paused", "pauseTimestamp"}
  QCoro::Task<Json> readChildControlState();
  QCoro::Task<> recordAppUnblockRequest(QString childId, QString title, QString payloadJson);

  QCoro::Task<> addEvent(QString eventType, QString subtitle, QString title);
  QCoro::Task<> logPillInventory(QString action, QString childId, QString medicineName,
                                 std::int64_t remainingQty,
                                 std::optional<std::int64_t> occurredAt = std::nullopt);
  QCoro::Task<> saveChildHealth7Days(QString childId, QList<Json> days);
  // Merges `days` (maps with "date" "yyyy-MM-dd") into the history of `key`, keeps the local
  // days from 29 days before today to tomorrow, and returns it by date.
  QCoro::Task<QList<Json>> updateParentHistory(QString key, QList<Json> days);

  QCoro::Task<> setWebsiteBlocked(QString domain, bool blocked);
  QCoro::Task<QStringList> getBlockedWebsites();
  // True the first time an id arrives.
  QCoro::Task<bool> claimIncomingCommand(QString commandId);

  QCoro::Task<> _setFlag(QString key, QString value);
  QCoro::Task<std::optional<QString>> _getFlag(QString key);

 private:
  explicit FamilyDb(bool selfMode) : selfMode_(selfMode) {}

  std::string appRulesTable() const;
  QString lockFlag() const;
  QString pauseFlag() const;
  QString _appScheduleKey(const QString& childId, const QString& packageName) const;

  const bool selfMode_;
  bool tablesPrepared_ = false;
};

// Phone apps that must stay usable: settings, files, calls, messages, contacts, messengers.
bool isEssentialCommunicationAppPackage(const QString& packageId);

}  // namespace orvanta::app
