#include "platform/identity/identity.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <systemd/sd-login.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <vector>

#include "platform/fs/files.h"

#ifndef ORVANTA_SERVICE_ACCOUNT
#define ORVANTA_SERVICE_ACCOUNT "orvanta-family"
#endif

namespace orvanta::platform {
namespace {

constexpr std::size_t kMaxSubAuthorities = 15;
constexpr std::uint64_t kMaxAuthority = (std::uint64_t{1} << 48) - 1;
constexpr std::array<std::string_view, 3> kAdministratorGroups = {"sudo", "wheel", "admin"};

struct Sid {
  std::uint64_t authority = 0;
  std::vector<std::uint32_t> sub_authorities;
};

template <typename Number>
bool ParseDecimal(std::string_view text, Number max, Number& value) {
  if (text.empty()) return false;
  std::uint64_t parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size() || parsed > max) return false;
  value = static_cast<Number>(parsed);
  return true;
}

std::optional<Sid> ParseSid(std::string_view text) {
  if (text.size() < 4 || (text[0] != 'S' && text[0] != 's') || text.substr(1, 3) != "-1-")
    return std::nullopt;
  text.remove_prefix(4);
  Sid sid;
  bool first = true;
  for (;;) {
    const auto dash = text.find('-');
    const std::string_view part = text.substr(0, dash);
    if (first) {
      if (!ParseDecimal<std::uint64_t>(part, kMaxAuthority, sid.authority)) return std::nullopt;
      first = false;
    } else {
      std::uint32_t value = 0;
      if (sid.sub_authorities.size() == kMaxSubAuthorities ||
          !ParseDecimal<std::uint32_t>(part, UINT32_MAX, value)) {
        return std::nullopt;
      }
      sid.sub_authorities.push_back(value);
    }
    if (dash == std::string_view::npos) return sid;
    text.remove_prefix(dash + 1);
  }
}

bool operator==(const Sid& a, const Sid& b) {
  return a.authority == b.authority && a.sub_authorities == b.sub_authorities;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The three machine numbers of local account SIDs, from /etc/machine-id; read once.
const std::optional<std::array<std::uint32_t, 3>>& MachineNumbers() {
  static const std::optional<std::array<std::uint32_t, 3>> numbers =
      []() -> std::optional<std::array<std::uint32_t, 3>> {
    const auto text = ReadFilePrefix("/etc/machine-id", 64);
    if (!text || text->size() < 32) return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const int high = HexValue((*text)[2 * i]);
      const int low = HexValue((*text)[2 * i + 1]);
      if (high < 0 || low < 0) return std::nullopt;
      bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    std::array<std::uint32_t, 3> result{};
    for (std::size_t n = 0; n < 3; ++n) {
      for (std::size_t b = 0; b < 4; ++b) result[n] |= std::uint32_t{bytes[4 * n + b]} << (8 * b);
    }
    return result;
  }();
  return numbers;
}

std::optional<passwd> AccountOfUid(uid_t uid, std::vector<char>& buffer) {
  passwd entry{};
  passwd* found = nullptr;
  buffer.resize(16384);
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  return entry;
}

std::optional<gid_t> GroupId(std::string_view name) {
  std::vector<char> buffer(16384);
  group entry{};
  group* found = nullptr;
  const std::string text(name);
  if (::getgrnam_r(text.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr) {
    return std::nullopt;
  }
  return entry.gr_gid;
}

}  // namespace

bool IsValidSidText(std::string_view sid) {
  return ParseSid(sid).has_value();
}

bool SidEquals(std::string_view a, std::string_view b) {
  const auto left = ParseSid(a);
  const auto right = ParseSid(b);
  return left && right && *left == *right;
}

std::optional<uid_t> ServiceAccountUid() {
  // Found once, kept: every connection asks, and the account does not move while we run.
  static std::optional<uid_t> found_uid;
  if (found_uid) return found_uid;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwnam_r(ORVANTA_SERVICE_ACCOUNT, &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr) {
    return std::nullopt;
  }
  found_uid = entry.pw_uid;
  return found_uid;
}

std::string SidForUid(uid_t uid) {
  if (uid == 0) return std::string(kLocalSystemSid);
  if (ServiceAccountUid() == uid) return std::string(kLocalServiceSid);
  const auto& machine = MachineNumbers();
  if (!machine) return "";
  return "S-1-5-21-" + std::to_string((*machine)[0]) + "-" + std::to_string((*machine)[1]) + "-" +
         std::to_string((*machine)[2]) + "-" + std::to_string(uid);
}

std::optional<uid_t> UidForSid(std::string_view sid) {
  const auto parsed = ParseSid(sid);
  if (!parsed) return std::nullopt;
  if (SidEquals(sid, kLocalSystemSid)) return uid_t{0};
  if (SidEquals(sid, kLocalServiceSid)) return ServiceAccountUid();
  const auto& machine = MachineNumbers();
  const auto& subs = parsed->sub_authorities;
  if (!machine || parsed->authority != 5 || subs.size() != 5 || subs[0] != 21 ||
      subs[1] != (*machine)[0] || subs[2] != (*machine)[1] || subs[3] != (*machine)[2]) {
    return std::nullopt;
  }
  const auto uid = static_cast<uid_t>(subs[4]);
  // Root and the service account only ever go by their well-known SIDs.
  if (uid == static_cast<uid_t>(-1) || !SidEquals(SidForUid(uid), sid)) return std::nullopt;
  return uid;
}

std::string CurrentUserSid() {
  return SidForUid(::geteuid());
}

bool IsElevatedUid(uid_t uid) {
  return uid == 0;
}

std::optional<bool> AdministratorGroupState(uid_t uid, gid_t gid,
                                            const std::vector<gid_t>& groups) {
  if (uid == 0) return true;
  // Looked up once: the groups' ids do not change while we run.
  static const std::vector<gid_t> administrators = [] {
    std::vector<gid_t> found;
    for (const std::string_view name : kAdministratorGroups) {
      if (const auto id = GroupId(name)) found.push_back(*id);
    }
    return found;
  }();
  for (const gid_t administrator : administrators) {
    if (gid == administrator ||
        std::find(groups.begin(), groups.end(), administrator) != groups.end()) {
      return true;
    }
  }
  return false;
}

std::optional<bool> AdministratorGroupState(uid_t uid) {
  // Root's token always holds the administrators group.
  if (uid == 0) return true;
  std::vector<char> buffer;
  const auto account = AccountOfUid(uid, buffer);
  if (!account) return std::nullopt;
  int count = 32;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  while (::getgrouplist(account->pw_name, account->pw_gid, groups.data(), &count) < 0) {
    if (count <= static_cast<int>(groups.size())) return std::nullopt;
    groups.resize(static_cast<std::size_t>(count));
  }
  groups.resize(static_cast<std::size_t>(count));
  for (const std::string_view name : kAdministratorGroups) {
    const auto gid = GroupId(name);
    if (!gid) continue;
    for (const gid_t member : groups) {
      if (member == *gid) return true;
    }
  }
  return false;
}

namespace {

enum class Walk { kNextComponent, kNextLine, kStop };

// Calls `visit` with each component of each cgroup path ("hierarchy:controllers:path" lines);
// true when a visit stopped the walk.
template <typename Visit>
bool ForEachCgroupComponent(std::string_view text, Visit visit) {
  while (!text.empty()) {
    const auto line_end = text.find('\n');
    std::string_view line = text.substr(0, line_end);
    text = line_end == std::string_view::npos ? std::string_view() : text.substr(line_end + 1);
    const auto first = line.find(':');
    const auto second = first == std::string_view::npos ? first : line.find(':', first + 1);
    if (second == std::string_view::npos) continue;
    std::string_view path = line.substr(second + 1);
    while (!path.empty()) {
      const auto slash = path.find('/');
      const std::string_view part = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      const Walk next = visit(part);
      if (next == Walk::kStop) return true;
      if (next == Walk::kNextLine) break;
    }
  }
  return false;
}

// The text between a prefix and a suffix, when the component has both and something between.
std::optional<std::string_view> Infix(std::string_view part, std::string_view prefix,
                                      std::string_view suffix) {
  if (part.size() <= prefix.size() + suffix.size() || !part.starts_with(prefix) ||
      !part.ends_with(suffix)) {
    return std::nullopt;
  }
  return part.substr(prefix.size(), part.size() - prefix.size() - suffix.size());
}

bool IsUserManager(std::string_view part) {
  return part.starts_with("user@") && part.ends_with(".service");
}

}  // namespace

std::uint32_t SessionIdFromCgroupText(std::string_view text) {
  std::uint32_t id = 0;
  const bool found = ForEachCgroupComponent(text, [&](std::string_view part) {
    // A user manager's subtree is delegated to the user, who could name a cgroup anything.
    if (IsUserManager(part)) return Walk::kNextLine;
    const auto digits = Infix(part, "session-", ".scope");
    const bool session = digits &&
                         digits->find_first_not_of("0123456789") == std::string_view::npos &&
                         ParseDecimal<std::uint32_t>(*digits, UINT32_MAX, id);
    return session ? Walk::kStop : Walk::kNextComponent;
  });
  return found ? id : 0;
}

std::optional<uid_t> UserManagerUidFromCgroupText(std::string_view text) {
  uid_t uid = 0;
  const bool found = ForEachCgroupComponent(text, [&](std::string_view part) {
    const auto digits = IsUserManager(part) ? Infix(part, "user@", ".service") : std::nullopt;
    return digits && ParseDecimal<uid_t>(*digits, static_cast<uid_t>(-2), uid)
               ? Walk::kStop
               : Walk::kNextComponent;
  });
  return found ? std::optional<uid_t>(uid) : std::nullopt;
}

namespace {

// A user manager's processes belong to no session of their own; they act for the user's
// graphical session, which is where a desktop autostart entry would have run on older desktops.
std::uint32_t DisplaySessionOfUser(pid_t pid, uid_t manager_uid) {
  struct stat owner {};
  if (stat(("/proc/" + std::to_string(pid)).c_str(), &owner) != 0 || owner.st_uid != manager_uid)
    return 0;
  char* session = nullptr;
  if (sd_uid_get_display(manager_uid, &session) < 0 || session == nullptr) return 0;
  std::uint32_t id = 0;
  const bool numeric = ParseDecimal<std::uint32_t>(session, UINT32_MAX, id);
  std::free(session);
  return numeric ? id : 0;
}

}  // namespace

std::uint32_t SessionIdOfProcess(pid_t pid) {
  if (pid <= 0) return 0;
  const auto text = ReadWholeFile("/proc/" + std::to_string(pid) + "/cgroup", 1 << 16);
  if (!text) return 0;
  if (const std::uint32_t id = SessionIdFromCgroupText(*text); id != 0) return id;
  const auto manager_uid = UserManagerUidFromCgroupText(*text);
  return manager_uid ? DisplaySessionOfUser(pid, *manager_uid) : 0;
}

}  // namespace orvanta::platform
