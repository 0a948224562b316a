#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvanta::platform {

// Writes `bytes` to a new file at `path` (mode 0600; whatever stood there before, a link
// included, is removed first and never followed) and flushes them to disk before returning. On
// failure the partial file is removed. False on any failure. Meant for side files that are
// renamed into place afterwards.
bool WriteFileSynced(const std::string& path, std::string_view bytes);

// Moves `from` over `to` and flushes the folder, so the move survives a power loss.
// Without `replace_existing` the move fails when `to` exists. False only when the move did not
// happen (a failed folder flush after the move is not reported as an undone move).
bool MoveFileDurably(const std::string& from, const std::string& to, bool replace_existing);

// Writes to `path` + side_suffix, flushes, then moves it over `path` durably.
// On failure the side file is removed and `path` is left as it was.
bool ReplaceFileDurably(const std::string& path, std::string_view bytes,
                        std::string_view side_suffix = ".new");

enum class PathState { kMissing, kExists, kError };
// Whether a path exists; kError when the answer cannot be known (permissions, I/O).
PathState StatPath(const std::string& path);

// The whole file, or nothing when it cannot be opened or read, or is larger than max_bytes.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t max_bytes = 16 << 20);

// The first `count` bytes of a file, or fewer when the file is shorter; nothing when it cannot be
// read.
std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t count);

// Removes a file; true when it is gone afterwards (also when it never existed).
bool RemoveFile(const std::string& path);

// The folder of the running executable, "" on failure.
std::string ProgramFolder();

}  // namespace orvanta::platform
