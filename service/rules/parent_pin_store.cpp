#include "service/rules/parent_pin_store.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/clock/clock.h"
#include "platform/crypto/crypto.h"
#include "platform/fs/files.h"

namespace orvanta::service {
namespace {

constexpr std::size_t kRecordBytes = ParentPinStore::kSaltBytes + ParentPinStore::kKeyBytes;
constexpr std::size_t kTokenRandomBytes = 32;

std::uint64_t Now() {
  return platform::CurrentClock().TickMilliseconds();
}

}  // namespace

bool IsPinForm(std::string_view pin) {
  return pin.size() >= 6 && pin.size() <= 12 &&
         std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool DerivePinKey(std::string_view pin,
                  const std::array<std::uint8_t, ParentPinStore::kSaltBytes>& salt,
                  std::array<std::uint8_t, ParentPinStore::kKeyBytes>& key) {
  if (!IsPinForm(pin)) return false;
  if (!platform::Pbkdf2HmacSha256(pin, salt, ParentPinStore::kIterations, key)) {
    platform::Wipe(key.data(), key.size());
    return false;
  }
  return true;
}

bool VerifyPinKey(const ParentPinStore::PinRecord& record, std::string_view pin) {
  std::array<std::uint8_t, ParentPinStore::kKeyBytes> derived{};
  const bool match =
      DerivePinKey(pin, record.salt, derived) && platform::ConstantTimeEqual(derived, record.key);
  platform::Wipe(derived.data(), derived.size());
  return match;
}

ParentPinStore::ParentPinStore(std::string database_path)
    : database_path_(std::move(database_path)) {
  LoadPin();
}

ParentPinStore::~ParentPinStore() {
  platform::Wipe(&record_, sizeof record_);
  for (auto& [id, session] : sessions_) platform::Wipe(session.token);
}

void ParentPinStore::LoadPin() {
  platform::Wipe(&record_, sizeof record_);
  record_ = PinRecord{};
  std::optional<std::string> bytes = platform::ReadFilePrefix(PinFilePath(), kRecordBytes);
  if (!bytes) return;
  if (bytes->size() == kRecordBytes) {
    std::copy_n(bytes->begin(), kSaltBytes, record_.salt.begin());
    std::copy_n(bytes->begin() + kSaltBytes, kKeyBytes, record_.key.begin());
    record_.configured = true;
  }
  platform::Wipe(*bytes);
}

std::string ParentPinStore::CheckPin(std::string_view pin) {
  if (!record_.configured) return "pin_not_set";
  const std::uint64_t now = Now();
  if (now < lockout_end_) return "pin_wait";
  if (VerifyPinKey(record_, pin)) {
    failed_attempts_ = 0;
    return "";
  }
  if (++failed_attempts_ >= kFailuresBeforeLockout) {
    failed_attempts_ = 0;
    lockout_end_ = now + kLockoutMs;
  }
  return "wrong_pin";
}

std::string ParentPinStore::VerifyPin(std::string_view pin) {
  if (!record_.configured) return IsPinSetupAvailable() ? "not_required" : "unavailable";
  std::string result = CheckPin(pin);
  return result.empty() ? "ok" : result;
}

bool ParentPinStore::IsPinSetupAvailable() const {
  // A file that is there but unreadable still counts as a PIN: setup must never write over it.
  return !record_.configured && platform::StatPath(PinFilePath()) == platform::PathState::kMissing;
}

bool ParentPinStore::SavePin(std::string_view pin, bool replace) {
  PinRecord next;
  if (!platform::RandomBytes(next.salt)) return false;
  if (!DerivePinKey(pin, next.salt, next.key)) {
    platform::Wipe(&next, sizeof next);
    return false;
  }
  std::string bytes(kRecordBytes, '\0');
  std::copy(next.salt.begin(), next.salt.end(), bytes.begin());
  std::copy(next.key.begin(), next.key.end(), bytes.begin() + kSaltBytes);
  // Flushed before the move, so the PIN file is never seen short after a power loss.
  const bool written = platform::WriteFileSynced(PendingPinFilePath(), bytes);
  platform::Wipe(bytes);
  if (!written || !platform::MoveFileDurably(PendingPinFilePath(), PinFilePath(), replace)) {
    platform::RemoveFile(PendingPinFilePath());
    platform::Wipe(&next, sizeof next);
    return false;
  }
  next.configured = true;
  record_ = next;
  platform::Wipe(&next, sizeof next);
  for (auto& [id, session] : sessions_) platform::Wipe(session.token);
  sessions_.clear();
  failed_attempts_ = 0;
  lockout_end_ = 0;
  return true;
}

std::string ParentPinStore::OpenDashboardSession(std::uint32_t session_id, std::string_view pin) {
  std::string checked = CheckPin(pin);
  if (!checked.empty()) return checked;
  std::array<std::uint8_t, kTokenRandomBytes> random{};
  if (!platform::RandomBytes(random)) return "unavailable";
  std::string token = platform::HexLower(random);
  platform::Wipe(random.data(), random.size());

  const std::uint64_t now = Now();
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    if (it->second.expiry > now) {
      ++it;
      continue;
    }
    platform::Wipe(it->second.token);
    it = sessions_.erase(it);
  }
  DashboardSession& session = sessions_[session_id];
  platform::Wipe(session.token);
  session.token = token;
  session.expiry = now + kSessionLifetimeMs;
  std::string reply = "session " + token;
  platform::Wipe(token);
  return reply;
}

bool ParentPinStore::CheckSession(std::uint32_t session_id, std::string_view token) const {
  const auto found = sessions_.find(session_id);
  if (found == sessions_.end() || Now() >= found->second.expiry) return false;
  const std::string& stored = found->second.token;
  return platform::ConstantTimeEqual(
      {reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size()},
      {reinterpret_cast<const std::uint8_t*>(token.data()), token.size()});
}

void ParentPinStore::CloseDashboardSession(std::uint32_t session_id, std::string_view token) {
  if (!CheckSession(session_id, token)) return;
  const auto found = sessions_.find(session_id);
  platform::Wipe(found->second.token);
  sessions_.erase(found);
}

}  // namespace orvanta::service
