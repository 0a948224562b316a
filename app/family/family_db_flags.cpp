#include "app/family/family_db.h"
#include "platform/clock/clock.h"

namespace orvanta::app {
namespace {

QString flagText(bool on) {
  return on ? QStringLiteral("1") : QStringLiteral("0");
}

const QString kTimestampSuffix = QStringLiteral(":timestamp");

void writeFlag(LocalDatabase& db, const QString& key, const QString& value) {
  db.execute(
      "INSERT INTO family_flags (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = "
      "excluded.value",
      Json::array({toUtf8(key), toUtf8(value)}));
}

}  // namespace

QCoro::Task<> FamilyDb::_setFlag(QString key, QString value) {
  auto db = co_await database();
  writeFlag(*db, key, value);
}

QCoro::Task<std::optional<QString>> FamilyDb::_getFlag(QString key) {
  auto db = co_await database();
  const auto rows =
      db->rawQuery("SELECT value FROM family_flags WHERE key = ?", Json::array({toUtf8(key)}));
  if (rows.empty()) co_return std::nullopt;
  co_return textForm(rows.front()["value"]);
}

QCoro::Task<> FamilyDb::markDeviceLinked(bool linked) {
  co_await _setFlag(QStringLiteral("has_linked_device"), flagText(linked));
}

QCoro::Task<> FamilyDb::setChildAppLocked(bool locked) {
  co_await _setFlag(lockFlag(), flagText(locked));
}

QCoro::Task<bool> FamilyDb::isChildAppLocked() {
  co_return (co_await _getFlag(lockFlag())) == QStringLiteral("1");
}

QCoro::Task<> FamilyDb::setChildPinHashDirect(QString hash) {
  co_await _setFlag(QStringLiteral("child_pin_hash"), hash);
}

QCoro::Task<> FamilyDb::setPowerOffLockEnabled(bool enabled) {
  co_await _setFlag(QStringLiteral("power_off_lock_enabled"), flagText(enabled));
}

QCoro::Task<> FamilyDb::setUninstallLockEnabled(bool enabled) {
  co_await _setFlag(QStringLiteral("uninstall_lock_enabled"), flagText(enabled));
}

QCoro::Task<> FamilyDb::setLocationAccessLock(std::chrono::milliseconds duration) {
  const std::int64_t until = platform::CurrentClock().UnixMilliseconds() + duration.count();
  co_await _setFlag(QStringLiteral("location_locked_until"), QString::number(until));
}

QCoro::Task<> FamilyDb::saveChildActiveMedicines(QString childId, QList<Json> medicines) {
  if (childId.isEmpty()) co_return;
  Json list = Json::array();
  for (const Json& medicine : medicines) list.push_back(medicine);
  co_await _setFlag(QStringLiteral("child_medicines_") + childId, toQString(dumpJson(list)));
}

QCoro::Task<bool> FamilyDb::applyChildControl(bool isLock, bool stateOn, std::int64_t timestamp) {
  const QString flag = isLock ? lockFlag() : pauseFlag();
  const auto stored = co_await _getFlag(flag + kTimestampSuffix);
  // An older command arriving late must not undo a newer one.
  if (stored && stored->toLongLong() > timestamp) co_return false;
  auto db = co_await database();
  db->transaction([&] {
    writeFlag(*db, flag, flagText(stateOn));
    writeFlag(*db, flag + kTimestampSuffix, QString::number(timestamp));
  });
  co_return true;
}

QCoro::Task<Json> FamilyDb::readChildControlState() {
  const auto locked = co_await _getFlag(lockFlag());
  const auto lockTimestamp = co_await _getFlag(lockFlag() + kTimestampSuffix);
  const auto paused = co_await _getFlag(pauseFlag());
  const auto pauseTimestamp = co_await _getFlag(pauseFlag() + kTimestampSuffix);
  Json state = Json::object();
  state["locked"] = locked == QStringLiteral("1");
  state["lockTimestamp"] = lockTimestamp ? lockTimestamp->toLongLong() : 0;
  state["paused"] = paused == QStringLiteral("1");
  state["pauseTimestamp"] = pauseTimestamp ? pauseTimestamp->toLongLong() : 0;
  co_return state;
}

}  // namespace orvanta::app
