#include "service/enrollment/enrollment.h"

#include "platform/fs/files.h"
#include "platform/fs/folder_trust.h"
#include "platform/identity/account_name.h"
#include "platform/identity/identity.h"
#include "service/enrollment/data_folder.h"
#include "service/rules/parent_pin_store.h"
#include "service/rules/rules_database.h"

namespace orvanta::service {
namespace {

constexpr std::size_t kMaxSidBytes = 184;
constexpr std::string_view kSidCharacters = "S0123456789-";

bool HasOnlySidCharacters(std::string_view text) {
  return text.find_first_not_of(kSidCharacters) == std::string_view::npos;
}

bool HasAccountPrefix(std::string_view sid) {
  return sid.starts_with("S-1-5-21-") || sid.starts_with("S-1-12-1-");
}

std::string SetOrVerifyPin(const std::string& database_path, std::string_view pin) {
  // A store of its own per request: failed enrollments never add up to a lock-out.
  ParentPinStore pins(database_path);
  if (pins.PinConfigured()) return pins.VerifyPin(pin);
  if (pins.IsPinSetupAvailable()) return pins.SavePin(pin, false) ? "ok" : "unavailable";
  return "unavailable";
}

}  // namespace

std::string ReadEnrolledSid(const std::string& folder) {
  if (!IsTrustedDataFolder(folder)) return "";
  const std::optional<std::string> text =
      platform::ReadFilePrefix(folder + "/" + kEnrolledSidFileName, kMaxSidBytes + 1);
  if (!text || text->empty() || text->size() > kMaxSidBytes) return "";
  if (!HasOnlySidCharacters(*text) || !HasAccountPrefix(*text) || !platform::IsValidSidText(*text))
    return "";
  return *text;
}

std::string EnrollAccount(const std::string& folder, std::string_view body) {
  const std::size_t tab = body.find('\t');
  if (tab == std::string_view::npos) return "invalid";
  const std::string sid(body.substr(0, tab));
  const std::string_view pin = body.substr(tab + 1);
  if (!HasOnlySidCharacters(sid) || platform::AccountNameForSid(sid).empty()) return "invalid";

  if (!platform::MakePrivateFolder(folder) || !IsTrustedDataFolder(folder)) return "unavailable";
  const std::string sid_file = folder + "/" + kEnrolledSidFileName;
  if (platform::StatPath(sid_file) != platform::PathState::kMissing) return "unavailable";
  const std::string database_path = AccountDatabasePath(folder, sid);
  if (!OpenDatabase(database_path)) return "unavailable";

  const std::string pin_result = SetOrVerifyPin(database_path, pin);
  if (pin_result != "ok") return pin_result;

  // A PIN saved above stays on failure: the same PIN verifies and completes a later attempt.
  const std::string pending = folder + "/" + kEnrolledPendingFileName;
  if (platform::WriteFileSynced(pending, sid) &&
      platform::MoveFileDurably(pending, sid_file, false))
    return "ok";
  platform::RemoveFile(pending);
  return "unavailable";
}

}  // namespace orvanta::service
