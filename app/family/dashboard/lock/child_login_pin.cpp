#include "app/family/dashboard/lock/child_login_pin.h"

#include <QByteArray>
#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QStringList>
#include <QThreadPool>
#include <array>
#include <memory>
#include <span>
#include <string>

#include "app/support/app_errors.h"
#include "app/support/legacy_preferences.h"
#include "platform/crypto/crypto.h"

namespace orvanta::app {
namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kKeyBytes = 32;
using Key = std::array<std::uint8_t, kKeyBytes>;

struct Record {
  std::uint32_t iterations = 0;
  QByteArray salt;
  QByteArray key;
};

std::span<const std::uint8_t> bytesOf(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
          static_cast<std::size_t>(bytes.size())};
}

bool isLowerHex(const QString& text, qsizetype length) {
  if (text.size() != length) return false;
  for (const QChar c : text) {
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  }
  return true;
}

// The fields of a stored record; nothing for any field out of form or a count past the limit.
std::optional<Record> parseRecord(const QString& stored) {
  const QStringList fields =
      stored.mid(QLatin1String(ChildLoginPin::kRecordPrefix).size()).split(u':');
  if (fields.size() != 3) return std::nullopt;
  const QString& count = fields[0];
  if (count.isEmpty() || count.size() > 10) return std::nullopt;
  for (const QChar c : count) {
    if (c < u'0' || c > u'9') return std::nullopt;
  }
  const qulonglong iterations = count.toULongLong();
  if (iterations == 0 || iterations > ChildLoginPin::kMaxIterations) return std::nullopt;
  if (!isLowerHex(fields[1], 2 * kSaltBytes) || !isLowerHex(fields[2], 2 * kKeyBytes))
    return std::nullopt;
  return Record{static_cast<std::uint32_t>(iterations), QByteArray::fromHex(fields[1].toLatin1()),
                QByteArray::fromHex(fields[2].toLatin1())};
}

// PBKDF2-HMAC-SHA256 of the PIN's UTF-8 bytes, on the thread pool; nothing when it fails. The
// PIN's copy is wiped there.
QCoro::Task<std::optional<Key>> deriveKey(std::string pin, QByteArray salt,
                                          std::uint32_t iterations) {
  auto promise = std::make_shared<QPromise<std::optional<Key>>>();
  QFuture<std::optional<Key>> derived = promise->future();
  promise->start();
  auto secret = std::make_shared<std::string>(std::move(pin));
  QThreadPool::globalInstance()->start([promise, secret, salt, iterations] {
    Key key{};
    const bool ok = platform::Pbkdf2HmacSha256(*secret, bytesOf(salt), iterations, key);
    platform::Wipe(*secret);
    promise->addResult(ok ? std::optional<Key>(key) : std::nullopt);
    platform::Wipe(key.data(), key.size());
    promise->finish();
  });
  co_return co_await derived;
}

}  // namespace

std::optional<QString> ChildLoginPin::stored() {
  auto value = LegacyPreferences::getString(QLatin1String(kPreferenceKey));
  if (!value || value->isEmpty()) return std::nullopt;
  return value;
}

QCoro::Task<QString> ChildLoginPin::makeRecord(QString pin, std::uint32_t iterations) {
  QByteArray salt(kSaltBytes, '\0');
  if (!platform::RandomBytes({reinterpret_cast<std::uint8_t*>(salt.data()), kSaltBytes})) {
    throw StateError(QStringLiteral("No random salt for the Child Login PIN"));
  }
  // Named, not temporaries inside co_await: GCC 12 mishandles those.
  std::string secret = pin.trimmed().toStdString();
  auto key = co_await deriveKey(std::move(secret), salt, iterations);
  if (!key) throw StateError(QStringLiteral("Could not derive the Child Login PIN key"));
  const QString record = QLatin1String(kRecordPrefix) + QString::number(iterations) + u':' +
                         QString::fromLatin1(salt.toHex()) + u':' +
                         QString::fromStdString(platform::HexLower(*key));
  platform::Wipe(key->data(), key->size());
  co_return record;
}

QCoro::Task<> ChildLoginPin::save(QString pin) {
  auto made = makeRecord(std::move(pin));
  const QString record = co_await made;
  LegacyPreferences::setString(QLatin1String(kPreferenceKey), record);
}

QCoro::Task<bool> ChildLoginPin::check(QString stored, QString typed) {
  const QString entry = typed.trimmed();
  if (!stored.startsWith(QLatin1String(kRecordPrefix))) {
    if (entry != stored) co_return false;
    try {
      auto saved = save(entry);
      co_await saved;
    } catch (const AppError&) {
      // The PIN matched; the plain value stays until a later match can replace it.
    }
    co_return true;
  }
  const auto record = parseRecord(stored);
  if (!record) co_return false;
  std::string secret = entry.toStdString();
  auto key = co_await deriveKey(std::move(secret), record->salt, record->iterations);
  if (!key) co_return false;
  const bool same = platform::ConstantTimeEqual(*key, bytesOf(record->key));
  platform::Wipe(key->data(), key->size());
  co_return same;
}

}  // namespace orvanta::app
