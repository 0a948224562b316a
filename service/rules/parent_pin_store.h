#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace orvanta::service {

// The Parent PIN record beside the rules database (salt and PBKDF2 key, never the PIN),
// the failed-attempt lock-out and the dashboard sessions of one request server.
class ParentPinStore {
 public:
  static constexpr std::uint32_t kIterations = 600000;
  static constexpr std::size_t kSaltBytes = 16;
  static constexpr std::size_t kKeyBytes = 32;
  static constexpr std::uint64_t kSessionLifetimeMs = 900000;
  static constexpr std::uint64_t kLockoutMs = 30000;
  static constexpr std::uint32_t kFailuresBeforeLockout = 5;

  struct PinRecord {
    std::array<std::uint8_t, kSaltBytes> salt{};
    std::array<std::uint8_t, kKeyBytes> key{};
    bool configured = false;
  };

  explicit ParentPinStore(std::string database_path);
  ~ParentPinStore();
  ParentPinStore(const ParentPinStore&) = delete;
  ParentPinStore& operator=(const ParentPinStore&) = delete;

  void LoadPin();
  // "" when right, else "pin_not_set", "pin_wait" or "wrong_pin".
  std::string CheckPin(std::string_view pin);
  // "ok", "wrong_pin", "pin_wait", "not_required" or "unavailable".
  std::string VerifyPin(std::string_view pin);
  bool IsPinSetupAvailable() const;
  bool PinConfigured() const { return record_.configured; }
  bool SavePin(std::string_view pin, bool replace);

  // "session " + 64 hex digits, a CheckPin word, or "unavailable".
  std::string OpenDashboardSession(std::uint32_t session_id, std::string_view pin);
  bool CheckSession(std::uint32_t session_id, std::string_view token) const;
  void CloseDashboardSession(std::uint32_t session_id, std::string_view token);

  std::string PinFilePath() const { return database_path_ + ".pin"; }
  std::string PendingPinFilePath() const { return database_path_ + ".pin.pending"; }

 private:
  struct DashboardSession {
    std::string token;
    std::uint64_t expiry = 0;
  };

  std::string database_path_;
  PinRecord record_;
  std::uint32_t failed_attempts_ = 0;
  std::uint64_t lockout_end_ = 0;
  std::map<std::uint32_t, DashboardSession> sessions_;
};

// 6 to 12 ASCII digits.
bool IsPinForm(std::string_view pin);
bool DerivePinKey(std::string_view pin,
                  const std::array<std::uint8_t, ParentPinStore::kSaltBytes>& salt,
                  std::array<std::uint8_t, ParentPinStore::kKeyBytes>& key);
bool VerifyPinKey(const ParentPinStore::PinRecord& record, std::string_view pin);

}  // namespace orvanta::service
