#include "app/family/desktop_device_store.h"

#include <QCryptographicHash>
#include <QUuid>

#include "app/support/app_errors.h"
#include "app/support/app_support_folder.h"
#include "app/support/async_preferences.h"
#include "app/support/legacy_preferences.h"
#include "platform/fs/files.h"

namespace orvanta::app {
namespace {

platform::PathState fileState(const QString& path) {
  const auto state = platform::StatPath(path.toStdString());
  if (state == platform::PathState::kError)
    throw StateError(QStringLiteral("Cannot inspect ") + path);
  return state;
}

QString newAdminId() {
  return QStringLiteral("win_admin_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

}  // namespace

SerialQueue& DesktopDeviceStore::_writes() {
  static SerialQueue queue;
  return queue;
}

QString DesktopDeviceStore::_filePath(const QString& name) {
  return AppSupportFolder::file(name + QStringLiteral(".json"));
}

QString DesktopDeviceStore::_androidSnapshotName(const QString& token) {
  const QByteArray digest =
      QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex();
  return QLatin1String(kAndroidSnapshotPrefix) + QString::fromLatin1(digest);
}

std::optional<QString> DesktopDeviceStore::_readFile(const QString& name) {
  const QString path = _filePath(name);
  if (fileState(path) == platform::PathState::kMissing) return std::nullopt;
  const auto bytes = platform::ReadWholeFile(path.toStdString());
  if (!bytes) throw StateError(QStringLiteral("Cannot read ") + path);
  return toQString(*bytes);
}

QCoro::Task<std::optional<QString>> DesktopDeviceStore::_readDurable(QString name) {
  if (auto text = _readFile(name)) co_return text;
  co_return co_await AsyncPreferences::getString(name);
}

QCoro::Task<> DesktopDeviceStore::_writeDurable(QString name, QString text) {
  const QString path = _filePath(name);
  if (!platform::ReplaceFileDurably(path.toStdString(), text.toStdString(), ".new")) {
    throw StateError(QStringLiteral("Cannot write ") + path);
  }
  co_return;
}

QCoro::Task<QString> DesktopDeviceStore::getOrCreateAdminId() {
  return _serialized([]() -> QCoro::Task<QString> {
    const QString name = QLatin1String(kAdminIdKey);
    const bool fileMissing = fileState(_filePath(name)) == platform::PathState::kMissing;
    const auto stored = co_await _readDurable(name);
    QString id = stored ? stored->trimmed() : QString();
    // A file holding only blanks counts as missing: the new id replaces it, so it stays.
    const bool write = fileMissing || id.isEmpty();
    if (id.isEmpty()) id = newAdminId();
    if (write) co_await _writeDurable(name, id);
    co_return id;
  });
}

QCoro::Task<> DesktopDeviceStore::migrateDeviceLinks() {
  return _serialized([]() -> QCoro::Task<> {
    static constexpr const char* kKeys[] = {kLinkedAndroidsKey, kLinkedRemoteDevicesKey,
                                            kAdminIdKey};
    for (const char* key : kKeys) {
      const QString name = QLatin1String(key);
      if (fileState(_filePath(name)) != platform::PathState::kMissing) continue;
      auto text = co_await AsyncPreferences::getString(name);
      if (!text) text = LegacyPreferences::getString(name);
      if (text && !text->isEmpty()) co_await _writeDurable(name, *text);
    }
  });
}

}  // namespace orvanta::app
