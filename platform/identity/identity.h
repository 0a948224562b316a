#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta::platform {

// Security identifiers as text, as the rest of the system speaks them.
// A local user is S-1-5-21-<a>-<b>-<c>-<uid>, with a, b, c taken from /etc/machine-id;
// S-1-5-18 (LocalSystem) is root; S-1-5-19 (LocalService) is the service's own system account.
inline constexpr std::string_view kLocalSystemSid = "S-1-5-18";
inline constexpr std::string_view kLocalServiceSid = "S-1-5-19";

// Whether a text is a SID by its syntax alone ("S-1-" then decimal sub-authorities).
bool IsValidSidText(std::string_view sid);
// Two SID texts name the same SID (the "S" is case-insensitive, numbers compared by value).
bool SidEquals(std::string_view a, std::string_view b);

// The SID of a uid: root is LocalSystem, the service account is LocalService, anyone else a
// machine-local account SID. "" when the machine id cannot be read.
std::string SidForUid(uid_t uid);
// The uid a SID names on this machine, if any.
std::optional<uid_t> UidForSid(std::string_view sid);
// The SID of the effective uid of this process, "" on failure.
std::string CurrentUserSid();

// The service's own account (the LocalService stand-in); nothing when it does not exist.
std::optional<uid_t> ServiceAccountUid();

// Elevated administrator: root.
bool IsElevatedUid(uid_t uid);
// Membership of the administrators groups (sudo, wheel, admin) whatever the elevation;
// nothing when the groups cannot be read.
std::optional<bool> AdministratorGroupState(uid_t uid);
// The same from a process's own groups (primary and supplementary), as a connection's peer
// reports them: no user database lookup.
std::optional<bool> AdministratorGroupState(uid_t uid, gid_t gid, const std::vector<gid_t>& groups);

// The login session a process belongs to: N of a "session-N.scope" cgroup; for a process that
// its own user manager started (desktop autostart, user services), the user's graphical
// session; else 0.
std::uint32_t SessionIdOfProcess(pid_t pid);
// The session of a "session-N.scope" cgroup, from the text of a /proc/<pid>/cgroup file; 0 when
// none.
std::uint32_t SessionIdFromCgroupText(std::string_view text);
// The uid of the "user@<uid>.service" manager a process runs under, from the same text.
std::optional<uid_t> UserManagerUidFromCgroupText(std::string_view text);

}  // namespace orvanta::platform
