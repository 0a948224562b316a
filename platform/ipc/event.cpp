#include "platform/ipc/event.h"

#include <errno.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "platform/clock/clock.h"

namespace orvanta::platform {

// An eventfd that is never read: once written it stays readable, which makes it manual-reset.
Event::Event() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

Event::~Event() {
  if (fd_ >= 0) ::close(fd_);
}

bool Event::Valid() const {
  return fd_ >= 0;
}

void Event::Set() const {
  if (fd_ < 0) return;
  const std::uint64_t one = 1;
  // write() is async-signal-safe; a full counter (EAGAIN) means it is set already.
  [[maybe_unused]] const ssize_t n = ::write(fd_, &one, sizeof one);
}

bool Event::IsSet() const {
  return Wait(0);
}

bool Event::Wait(int timeout_ms) const {
  if (fd_ < 0) return false;
  const std::uint64_t start = SystemClock().TickMilliseconds();
  for (;;) {
    int wait = timeout_ms;
    if (timeout_ms > 0) {
      const std::uint64_t spent = SystemClock().TickMilliseconds() - start;
      if (spent >= static_cast<std::uint64_t>(timeout_ms)) return false;
      wait = timeout_ms - static_cast<int>(spent);
    }
    pollfd p{fd_, POLLIN, 0};
    const int r = ::poll(&p, 1, timeout_ms < 0 ? -1 : wait);
    if (r > 0) return (p.revents & POLLIN) != 0;
    if (r == 0) return false;
    if (errno != EINTR) return false;
  }
}

int Event::PollHandle() const {
  return fd_;
}

}  // namespace orvanta::platform
