#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "app/family/linked_android_device.h"
#include "app/family/linked_remote_device.h"
#include "app/support/json.h"
#include "app/support/serial_queue.h"

namespace orvanta::app {

// The Windows parent's durable memory of what it has linked: remote PCs, phones, its own
// admin id, the per-device caches, the hourly auto-sync flag and the pending-policy map.
// Durable values live in "<key>.json" in the application-support folder, written to
// "<key>.json.new", flushed, and moved over the old file; every read-modify-write of them
// passes one serial queue.
class DesktopDeviceStore {
 public:
  DesktopDeviceStore() = delete;

  static constexpr const char* kLinkedRemoteDevicesKey = "windows_linked_employees_v1";
  static constexpr const char* kLinkedAndroidsKey = "windows_linked_android_v1";
  static constexpr const char* kAdminIdKey = "windows_desktop_admin_id_v1";
  static constexpr const char* kPendingPoliciesKey = "windows_pending_family_policies_v1";
  static constexpr const char* kAndroidSnapshotPrefix = "windows_android_snapshot_";
  static constexpr const char* kRemoteCachePrefix = "windows_remote_cache_";
  static constexpr const char* kLegacyAndroidCachePrefix = "windows_android_cache_";
  static constexpr const char* kHourlyAutoSyncKey = "windows_hourly_auto_sync_v1";

  // "win_admin_" + a random UUID v4, created once and kept.
  static QCoro::Task<QString> getOrCreateAdminId();

  // Nothing stored reads as an empty list. A list that is stored but cannot be read, opened or
  // decoded raises, so that no save is built on a list that lost its entries.
  static QCoro::Task<QList<LinkedRemoteDevice>> loadRemoteDevices();
  static QCoro::Task<> saveRemoteDevices(QList<LinkedRemoteDevice> devices);
  static QCoro::Task<QList<LinkedAndroidDevice>> loadAndroids();
  static QCoro::Task<> saveAndroids(QList<LinkedAndroidDevice> devices);

  // The last status of one remote PC, kept sealed in the preferences.
  static QCoro::Task<> saveRemoteCache(QString deviceId, Json status);
  static QCoro::Task<std::optional<Json>> loadRemoteCache(QString deviceId);

  // The last known state of one phone, in a sealed file named after the token's digest. A
  // snapshot that cannot be sealed is not written.
  static QCoro::Task<> saveAndroidCache(QString token, Json snapshot);
  static QCoro::Task<std::optional<Json>> loadAndroidCache(QString token);
  // Adds one alert to the "alerts" list of the phone's snapshot in one queued read and write,
  // so an alert that arrives while the phone is not shown waits there (the newest 50 stay).
  static QCoro::Task<> addAndroidAlert(QString token, Json alert);
  // Removes the phone's snapshot and its legacy copies (an unlinked phone leaves nothing).
  static QCoro::Task<> removeAndroidCache(QString token);

  static QCoro::Task<bool> isHourlyAutoSyncEnabled();
  static QCoro::Task<> setHourlyAutoSyncEnabled(bool enabled);

  // Moves device links kept only in the preferences (current, else legacy) into their files.
  static QCoro::Task<> migrateDeviceLinks();

  // The pending-policy queue: rules kept until their device confirms them, keyed by device and
  // rule so that a newer command replaces an older one (pending_policy_*.cpp).
  static QCoro::Task<> queueAndroidPolicy(LinkedAndroidDevice phone, Json command);
  static QCoro::Task<> queueWindowsDailyLimit(LinkedRemoteDevice pc, std::int64_t limitMinutes,
                                              QStringList killSwitchApps);
  static QCoro::Task<> queueWindowsBedtime(LinkedRemoteDevice pc, bool enabled,
                                           std::int64_t startMinute, std::int64_t endMinute,
                                           QStringList killSwitchApps);
  // Delivers every queued entry; one flush at a time, a call during a run joins that run.
  static QCoro::Task<> flushPolicies();
  // A flush is under way; an entry queued now may have been read before it was written.
  static bool flushRunning();
  // Sends one policy (with its commandId) to one phone and waits for the acknowledgement.
  static QCoro::Task<> _deliverAndroidPolicy(LinkedAndroidDevice phone, Json command);

  // The encrypted settings backup (settings_backup.cpp): "orvanta_backup_v1:" + Base64 IV +
  // ":" + Base64 ciphertext of the linked devices' names and the hourly flag, never a token.
  static QCoro::Task<QString> exportEncryptedBackup(QString passphrase);
  // Restores only the hourly flag and returns the payload; FormatError for a text that is not
  // such a backup or does not open with the passphrase, and then nothing is written.
  static QCoro::Task<Json> importEncryptedBackup(QString backupText, QString passphrase);

 protected:
  // The serial queue: `action` (returning a QCoro::Task) starts after every earlier one ended.
  // An action must never wait for another serialized action.
  template <typename Action>
  static auto _serialized(Action action) {
    return _writes().run(std::move(action));
  }

  // The durable file's content, else the preference string of the same key, else nothing.
  static QCoro::Task<std::optional<QString>> _readDurable(QString name);
  static QCoro::Task<> _writeDurable(QString name, QString text);
  // The file's content, nothing when it does not exist; StateError when it cannot be read.
  static std::optional<QString> _readFile(const QString& name);
  static QString _filePath(const QString& name);
  static QString _androidSnapshotName(const QString& token);
  // The backup's 32-byte AES key from the trimmed passphrase (at least one character).
  static QByteArray _deriveBackupKey(const QString& trimmedPassphrase);

  // The pending-policy map; run both inside _serialized. Nothing stored is an empty map; a
  // stored value that is not a readable JSON object raises.
  static QCoro::Task<Json> _readPendingPolicies();
  static QCoro::Task<> _writePendingPolicies(Json policies);
  // Stores `entry` under `key` with a new id and the time of queueing.
  static QCoro::Task<> _queuePolicy(QString key, Json entry);
  static QCoro::Task<> _flushPolicies();

 private:
  static SerialQueue& _writes();
};

}  // namespace orvanta::app
