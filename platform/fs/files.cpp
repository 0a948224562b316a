#include "platform/fs/files.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace orvanta::platform {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  // File systems without the flag: a hard link fails on an existing name just the same.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

int OpenForReading(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

// Reads up to `limit` bytes; with `fail_past_limit` a longer file is an error.
std::optional<std::string> ReadUpTo(const std::string& path, std::size_t limit,
                                    bool fail_past_limit) {
  const int fd = OpenForReading(path);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[8192];
  bool ok = true;
  for (;;) {
    const std::size_t want =
        fail_past_limit ? sizeof buffer : std::min(sizeof buffer, limit - text.size());
    if (want == 0) break;
    const ssize_t n = ::read(fd, buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (n == 0) break;
    if (fail_past_limit && text.size() + static_cast<std::size_t>(n) > limit) {
      ok = false;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return text;
}

}  // namespace

bool WriteFileSynced(const std::string& path, std::string_view bytes) {
  // A stale side file goes first; then only a file of our own making is written, never one a
  // link planted in its place leads to.
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (!ok) ::unlink(path.c_str());
  return ok;
}

bool MoveFileDurably(const std::string& from, const std::string& to, bool replace_existing) {
  const bool moved =
      replace_existing ? ::rename(from.c_str(), to.c_str()) == 0 : RenameNoReplace(from, to);
  if (!moved) return false;
  // The new name is already in place, so the move has happened: callers must not treat it as
  // undone. The folder flush only makes it survive a power loss sooner.
  SyncFolder(FolderOf(to));
  return true;
}

bool ReplaceFileDurably(const std::string& path, std::string_view bytes,
                        std::string_view side_suffix) {
  const std::string side = path + std::string(side_suffix);
  if (side_suffix.empty() || !WriteFileSynced(side, bytes)) return false;
  if (!MoveFileDurably(side, path, true)) {
    ::unlink(side.c_str());
    return false;
  }
  return true;
}

PathState StatPath(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return PathState::kExists;
  return (errno == ENOENT || errno == ENOTDIR) ? PathState::kMissing : PathState::kError;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t max_bytes) {
  return ReadUpTo(path, max_bytes, true);
}

std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t count) {
  return ReadUpTo(path, count, false);
}

bool RemoveFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::string ProgramFolder() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer) return "";
  return FolderOf(std::string(buffer, static_cast<std::size_t>(n)));
}

}  // namespace orvanta::platform
