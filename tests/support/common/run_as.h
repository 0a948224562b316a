#pragma once

#include <sys/types.h>

#include <functional>

namespace orvanta::testing {

// Drops this process to uid/gid with no supplementary groups; false when that failed. Only
// async-signal-safe calls, so a forked child may use it before exec. Needs root.
bool DropTo(uid_t uid, gid_t gid);

// The group of the account `uid`, or gid = uid when there is no such account.
gid_t AccountGroup(uid_t uid);

// Runs `body` in a forked child that dropped to uid/gid (no supplementary groups) and returns
// the child's exit code: body's result, 125 when dropping failed, -1 when it did not exit normally.
// Needs root. The child ends with _exit, so no test framework teardown runs in it.
int RunAs(uid_t uid, gid_t gid, std::function<int()> body);

}  // namespace orvanta::testing
