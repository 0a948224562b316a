#include "platform/identity/account_name.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/fs/files.h"
#include "platform/identity/identity.h"

namespace orvanta::platform {
namespace {

constexpr std::size_t kMaxSidText = 184;
constexpr uid_t kDefaultUidMin = 1000;

uid_t LoginUidMin() {
  const std::optional<std::string> defs = ReadWholeFile("/etc/login.defs", 1 << 20);
  if (!defs) return kDefaultUidMin;
  std::istringstream lines(*defs);
  std::string key;
  std::string value;
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    if (!(words >> key >> value) || key != "UID_MIN") continue;
    uid_t uid = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), uid);
    if (error == std::errc() && end == value.data() + value.size()) return uid;
  }
  return kDefaultUidMin;
}

bool IsLoginShell(std::string_view shell) {
  const std::optional<std::string> shells = ReadWholeFile("/etc/shells", 1 << 20);
  if (!shells || shell.empty()) return false;
  std::istringstream lines(*shells);
  std::string line;
  while (std::getline(lines, line)) {
    if (line == shell) return true;
  }
  return false;
}

}  // namespace

std::string AccountNameForSid(std::string_view sid) {
  if (sid.size() > kMaxSidText || !sid.starts_with("S-1-5-21-")) return "";
  const std::optional<uid_t> uid = UidForSid(sid);
  // Only the exact text form the system itself writes names an account.
  if (!uid || SidForUid(*uid) != sid || *uid < LoginUidMin()) return "";

  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(*uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return "";
  if (!IsLoginShell(entry.pw_shell != nullptr ? entry.pw_shell : "")) return "";

  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) return "";
  const std::string domain = host;
  const std::string name = entry.pw_name;
  return domain.empty() ? name : domain + "\\" + name;
}

}  // namespace orvanta::platform
