#pragma once

#include <QCoroTask>
#include <QString>
#include <cstdint>
#include <optional>

namespace orvanta::app {

// The Child Login PIN as the app keeps it in the legacy preferences: never the PIN itself, only
// "pbkdf2-sha256:<iterations>:<salt, 32 hex>:<key, 64 hex>". A value without that prefix is a
// plain PIN from an earlier installation, replaced by its record on the first match. Key
// derivations run on Qt's thread pool, so a check never stalls the screen.
class ChildLoginPin {
 public:
  ChildLoginPin() = delete;

  static constexpr const char* kPreferenceKey = "windows_child_login_pin";
  static constexpr const char* kRecordPrefix = "pbkdf2-sha256:";
  // The count the service uses for the Parent PIN.
  static constexpr std::uint32_t kIterations = 600000;
  // A record asking for more is no match: deriving it would freeze the check for minutes.
  static constexpr std::uint32_t kMaxIterations = 10000000;

  // The stored value; nothing when no Child Login PIN is set (absent or "").
  static std::optional<QString> stored();
  // Stores the record of the trimmed `pin` with a fresh salt.
  static QCoro::Task<> save(QString pin);
  // Whether the trimmed `typed` matches `stored` (as read by stored()). A record is compared by
  // its key in constant time and never matches when malformed; a plain value is compared
  // exactly and, on a match, replaced by its record.
  static QCoro::Task<bool> check(QString stored, QString typed);

  // The record of the trimmed `pin`: a fresh 16-byte salt and `iterations`.
  static QCoro::Task<QString> makeRecord(QString pin, std::uint32_t iterations = kIterations);
};

}  // namespace orvanta::app
