#pragma once

#include <sys/types.h>

#include <functional>

namespace orvanta::testing {

// Runs `body` in a forked child that dropped to uid/gid (no supplementary groups) and returns
// the child's exit code: body's result, 125 when dropping failed, -1 when it did not exit normally.
// Needs root. The child ends with _exit, so no test framework teardown runs in it.
int RunAs(uid_t uid, gid_t gid, std::function<int()> body);

}  // namespace orvanta::testing
