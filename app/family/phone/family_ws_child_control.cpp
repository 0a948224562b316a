#include "app/family/family_db.h"
#include "app/family/phone/family_ws_service.h"
#include "app/family/phone/role_service.h"
#include "app/support/app_errors.h"
#include "app/support/host_channel.h"
#include "app/support/json_conversions.h"
#include "app/support/legacy_preferences.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

constexpr const char* kLinkedParentsKey = "family_linked_parents_v1";

std::optional<bool> boolOrNone(const Json& message, const char* key) {
  const auto it = message.find(key);
  if (it == message.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

QString lockWord(bool locked) {
  return locked ? QStringLiteral("Locked") : QStringLiteral("Allowed");
}

QCoro::Task<> invokeHost(const char* method) {
  co_await HostChannel::flashlight().invokeMethod(QLatin1String(method));
}

}  // namespace

QCoro::Task<> FamilyWsService::applySecurityLocks_(const Json& message) {
  const std::optional<bool> uninstall = boolOrNone(message, "uninstallLock");
  const std::optional<bool> powerOff = boolOrNone(message, "powerOffLock");
  if (!uninstall && !powerOff) co_return;
  QStringList parts;
  if (uninstall) {
    co_await FamilyDb::instance().setUninstallLockEnabled(*uninstall);
    parts.append(QStringLiteral("Uninstall: ") + lockWord(*uninstall));
  }
  if (powerOff) {
    co_await FamilyDb::instance().setPowerOffLockEnabled(*powerOff);
    parts.append(QStringLiteral("Power/Reboot: ") + lockWord(*powerOff));
  }
  co_await FamilyDb::instance().addEvent(QStringLiteral("security_locks"),
                                         parts.join(QStringLiteral(" • ")),
                                         QStringLiteral("Security Locks Updated by Parent"));
}

QCoro::Task<bool> FamilyWsService::applyChildControl_(const Json& message, bool stateOn,
                                                      bool isLock) {
  if (!RoleService::instance().isChild()) co_return false;
  const bool applied = co_await FamilyDb::instance().applyChildControl(
      isLock, stateOn, convertedIntegerOr(message, "timestamp", 0));
  co_await publishChildControlState();
  co_return applied;
}

QCoro::Task<> FamilyWsService::applyDeviceControl_(const Json& message, const QString& type) {
  const bool lock = type == QLatin1String("lock_phone");
  const bool pause = type == QLatin1String("pause_device");
  const bool isLock = lock || type == QLatin1String("unlock_phone");
  if (!co_await applyChildControl_(message, lock || pause, isLock)) co_return;
  FamilyDb& store = FamilyDb::instance();
  if (lock) {
    co_await store.addEvent(QStringLiteral("device_locked"),
                            QStringLiteral("Enter Child PIN or wait for Parent unlock"),
                            QStringLiteral("Device Locked by Parent"));
    try {
      co_await invokeHost("startAppBlockerService");
      if (co_await store.isChildAppLocked()) co_await invokeHost("lockDeviceNow");
    } catch (const AppError&) {
      // The blocker applies the stored lock when it next starts.
    }
  } else if (pause) {
    co_await store.addEvent(QStringLiteral("device_paused"),
                            QStringLiteral("Apps paused until Parent resumes"),
                            QStringLiteral("Device Paused by Parent"));
    try {
      co_await invokeHost("startAppBlockerService");
    } catch (const AppError&) {
      // As for a lock.
    }
  } else if (isLock) {
    co_await store.addEvent(QStringLiteral("device_unlocked"),
                            QStringLiteral("Child app access restored"),
                            QStringLiteral("Device Unlocked by Parent"));
  } else {
    co_await store.addEvent(QStringLiteral("device_resumed"),
                            QStringLiteral("Child app access restored"),
                            QStringLiteral("Device Resumed by Parent"));
  }
}

QCoro::Task<> FamilyWsService::answerStatusRequest_() {
  co_await publishAppProtectionStatus_();
  co_await publishChildControlState();
  co_await syncChildFallDetectionStatus();
  co_await syncChildStatusAndHourlyLocation();
}

QCoro::Task<> FamilyWsService::answerProfilePhotoRequest_(const Json& message) {
  if (textMemberOr(message, "childId", QString()) != ownId_ || !isTextMember(message, "requestId"))
    co_return;
  const QString photo =
      LegacyPreferences::getString(QStringLiteral("self_child_avatar_b64")).value_or(QString());
  if (!RoleService::instance().isChild() || photo.isEmpty()) co_return;
  sendRaw_({{"type", "child_profile_photo"},
            {"childId", toUtf8(ownId_)},
            {"requestId", message.at("requestId")},
            {"photoBase64", toUtf8(photo)}});
}

QList<Json> FamilyWsService::getLinkedParents() const {
  QList<Json> parents;
  const QString stored =
      LegacyPreferences::getString(QLatin1String(kLinkedParentsKey)).value_or(QString());
  if (stored.isEmpty()) return parents;
  Json list;
  try {
    list = parseJson(stored);
  } catch (const FormatError&) {
    return parents;
  }
  if (!list.is_array()) return parents;
  for (const Json& parent : list) {
    if (parent.is_object() && isTextMember(parent, "parentId")) parents.append(parent);
  }
  return parents;
}

void FamilyWsService::updateLinkedParent_(bool linked, const QString& parentId,
                                          const QString& parentName) {
  if (parentId.isEmpty()) return;
  Json list = Json::array();
  for (const Json& parent : getLinkedParents()) {
    if (*textMember(parent, "parentId") != parentId) list.push_back(parent);
  }
  if (linked)
    list.push_back({{"parentId", toUtf8(parentId)},
                    {"parentName", toUtf8(parentName)},
                    {"linkedAt", platform::CurrentClock().UnixMilliseconds()}});
  LegacyPreferences::setString(QLatin1String(kLinkedParentsKey), toQString(dumpJson(list)));
  emit changed();
}

}  // namespace orvanta::app
