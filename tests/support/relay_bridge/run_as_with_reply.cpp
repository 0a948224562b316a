/*
 * Carries a text out of a process that runs as another account: the child writes it to a pipe, and
 * the code from RunAs tells whether it was written whole.
 */
#include "tests/support/relay_bridge/run_as_with_reply.h"

#include <unistd.h>

#include "tests/support/common/run_as.h"

namespace orvanta::testing {
namespace {

constexpr int kNoReply = 3;

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // A write may take just part of the text, so the loop goes on from where it stopped.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::string> RunAsWithReply(uid_t uid,
                                          std::function<std::optional<std::string>()> body) {
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  // The pipe is read after RunAs has returned, so until then the whole text has to fit in the
  // pipe's buffer.
  const int code = RunAs(uid, AccountGroup(uid), [&] {
    ::close(fds[0]);
    const std::optional<std::string> text = body();
    const bool written = text && WriteAll(fds[1], *text);
    ::close(fds[1]);
    return written ? 0 : kNoReply;
  });
  ::close(fds[1]);
  std::string text;
  char buffer[4096];
  // Ends at end of file, which comes only because the parent's own write end was closed above.
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  // An empty text with code 0 is still a reply, distinct from nothing.
  if (code != 0) return std::nullopt;
  return text;
}

}  // namespace orvanta::testing
