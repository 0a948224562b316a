#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace orvanta::testing {

// Runs `body` in a forked child switched to uid (and that account's group, or gid = uid when it
// has none) and hands its text back to the parent. Nothing when the child gave no text, could
// not switch, or died. Needs root. Texts must stay below the pipe buffer (64 KiB).
std::optional<std::string> RunAsWithReply(uid_t uid,
                                          std::function<std::optional<std::string>()> body);

}  // namespace orvanta::testing
