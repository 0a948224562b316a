#include "platform/ipc/message_socket.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/crypto/crypto.h"
#include "platform/fs/folder_trust.h"

namespace orvanta::platform {
namespace {

constexpr char kDefaultPipeFolder[] = "/run/orvanta-family";
constexpr int kListenBacklog = 64;
constexpr int kConnectRetryMs = 20;

std::string PipeFolder() {
  const char* folder = ::getenv("ORVANTA_PIPE_DIR");
  return (folder != nullptr && folder[0] != '\0') ? folder : kDefaultPipeFolder;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

enum class WaitResult { kReady, kTimedOut, kStopped, kFailed };

// I/O deadlines run on the machine's clock, not an injected one: they bound real waits.
std::uint64_t NowMs() {
  return SystemClock().TickMilliseconds();
}

// Waits for `events` on fd, the stop event winning over readiness; timeout_ms < 0 waits forever.
WaitResult WaitFor(int fd, short events, int timeout_ms, const Event* stop) {
  const std::uint64_t deadline =
      timeout_ms < 0 ? 0 : NowMs() + static_cast<std::uint64_t>(timeout_ms);
  for (;;) {
    int wait = -1;
    if (timeout_ms >= 0) {
      const std::uint64_t now = NowMs();
      wait = now >= deadline ? 0 : static_cast<int>(deadline - now);
    }
    pollfd fds[2] = {{stop != nullptr ? stop->PollHandle() : -1, POLLIN, 0}, {fd, events, 0}};
    const int r = ::poll(fds, 2, wait);
    if (r < 0) {
      if (errno == EINTR) continue;
      return WaitResult::kFailed;
    }
    if (fds[0].revents & POLLIN) return WaitResult::kStopped;
    if (fds[1].revents != 0) {
      if (fds[1].revents & POLLNVAL) return WaitResult::kFailed;
      return WaitResult::kReady;
    }
    if (r == 0 && wait == 0) return WaitResult::kTimedOut;
  }
}

void SleepMs(int ms) {
  ::poll(nullptr, 0, ms);
}

// A live server accepts or has a full backlog; a stale socket file refuses.
bool SomeoneListens(const sockaddr_un& address) {
  const int probe = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (probe < 0) return true;
  const int r = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  const int error = errno;
  ::close(probe);
  return r == 0 || error == EAGAIN;
}

// SO_PEERGROUPS: the groups of the process that connected, taken when it connected.
std::optional<std::vector<gid_t>> ReadPeerGroups(int fd) {
  std::vector<gid_t> groups(16);
  for (int attempt = 0; attempt < 4; ++attempt) {
    socklen_t size = static_cast<socklen_t>(groups.size() * sizeof(gid_t));
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERGROUPS, groups.data(), &size) == 0) {
      groups.resize(size / sizeof(gid_t));
      return groups;
    }
    if (errno != ERANGE) break;
    groups.resize(size / sizeof(gid_t) + 1);
  }
  return std::nullopt;
}

bool SameFile(const std::string& path, dev_t dev, ino_t ino) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && st.st_dev == dev && st.st_ino == ino;
}

}  // namespace

std::string PipePath(std::string_view pipe_name) {
  if (pipe_name.empty() || pipe_name == "." || pipe_name == ".." ||
      pipe_name.find('/') != std::string_view::npos ||
      pipe_name.find('\0') != std::string_view::npos) {
    return "";
  }
  return PipeFolder() + "/" + std::string(pipe_name);
}

MessageConnection::MessageConnection(int fd) : fd_(fd) {
  // Room for one message of kMaxMessageBytes: the kernel doubles what it is asked for and caps a
  // plain request at net.core.wmem_max, which a privileged end may pass.
  const int sendBuffer = static_cast<int>(kMaxMessageBytes);
  if (fd_ >= 0 &&
      ::setsockopt(fd_, SOL_SOCKET, SO_SNDBUFFORCE, &sendBuffer, sizeof sendBuffer) != 0) {
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
  }
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (fd_ >= 0 && ::getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
      size == sizeof credentials) {
    peer_.pid = credentials.pid;
    peer_.uid = credentials.uid;
    peer_.gid = credentials.gid;
    peer_.groups = ReadPeerGroups(fd_);
  } else {
    // Unknown peers must never pass for root.
    peer_.pid = 0;
    peer_.uid = static_cast<uid_t>(-1);
    peer_.gid = static_cast<gid_t>(-1);
  }
}

MessageConnection::~MessageConnection() {
  if (fd_ >= 0) ::close(fd_);
}

ReadOutcome MessageConnection::Read(std::string& out, std::size_t max_bytes, int timeout_ms,
                                    const Event* stop) {
  out.clear();
  if (fd_ < 0) return ReadOutcome::kFailed;
  switch (WaitFor(fd_, POLLIN, timeout_ms, stop)) {
    case WaitResult::kReady:
      break;
    case WaitResult::kTimedOut:
      return ReadOutcome::kTimedOut;
    case WaitResult::kStopped:
      return ReadOutcome::kStopped;
    case WaitResult::kFailed:
      return ReadOutcome::kFailed;
  }
  // One spare byte and MSG_TRUNC: a longer message shows its real length and is refused.
  std::vector<char> buffer(max_bytes + 1);
  int resets = 0;
  ssize_t n;
  do {
    n = ::recv(fd_, buffer.data(), buffer.size(), MSG_TRUNC | MSG_DONTWAIT);
    // A peer that closed with our message unread resets us once, ahead of what it sent before.
  } while (n < 0 && (errno == EINTR || (errno == ECONNRESET && ++resets == 1)));
  ReadOutcome outcome = ReadOutcome::kMessage;
  if (n < 0) {
    outcome = (errno == ECONNRESET || errno == EPIPE) ? ReadOutcome::kEmpty : ReadOutcome::kFailed;
  } else if (n == 0) {
    outcome = ReadOutcome::kEmpty;
  } else if (static_cast<std::size_t>(n) > max_bytes) {
    outcome = ReadOutcome::kTooLong;
  } else {
    out.assign(buffer.data(), static_cast<std::size_t>(n));
  }
  // Requests carry PINs and tokens: only `out`, which the caller wipes, may keep them.
  Wipe(buffer.data(), buffer.size());
  return outcome;
}

bool MessageConnection::Write(std::string_view message, int timeout_ms, const Event* stop) {
  if (fd_ < 0 || (stop != nullptr && stop->IsSet())) return false;
  const std::uint64_t start = NowMs();
  for (;;) {
    // Send first: POLLOUT reports room only below a quarter of the buffer, long before a send
    // fails.
    const ssize_t n = ::send(fd_, message.data(), message.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n >= 0) return static_cast<std::size_t>(n) == message.size();
    if (errno == EINTR) continue;
    // A large message needs one large block of kernel memory, which may be free only a moment
    // later.
    const bool noMemory = errno == ENOBUFS || errno == ENOMEM;
    if (errno != EAGAIN && !noMemory) return false;
    // No room for the whole message yet: wait within the same time limit.
    int left = timeout_ms;
    if (timeout_ms >= 0) {
      const std::uint64_t spent = NowMs() - start;
      left = spent >= static_cast<std::uint64_t>(timeout_ms) ? 0
                                                             : timeout_ms - static_cast<int>(spent);
    }
    if (noMemory) {
      constexpr int kMemoryRetryMs = 10;
      if (left == 0) return false;
      // No events: only a closed peer or the stop event ends this pause early.
      const int pause = left < 0 ? kMemoryRetryMs : std::min(left, kMemoryRetryMs);
      const WaitResult paused = WaitFor(fd_, 0, pause, stop);
      if (paused == WaitResult::kStopped || paused == WaitResult::kFailed) return false;
      continue;
    }
    if (WaitFor(fd_, POLLOUT, left, stop) != WaitResult::kReady) return false;
  }
}

void MessageConnection::ShutdownWrite() {
  if (fd_ >= 0) ::shutdown(fd_, SHUT_WR);
}

void MessageConnection::DiscardQueued(int max_messages) {
  if (fd_ < 0) return;
  // MSG_TRUNC takes a whole message however small the buffer.
  char buffer[256];
  bool reset_seen = false;
  for (int i = 0; i < max_messages;) {
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_TRUNC | MSG_DONTWAIT);
    // A reset is reported once, ahead of what the peer sent before it closed.
    if (n < 0 && (errno == EINTR || (errno == ECONNRESET && !std::exchange(reset_seen, true))))
      continue;
    if (n <= 0) break;
    ++i;
  }
  Wipe(buffer, sizeof buffer);
}

MessageServer::MessageServer(int fd, std::string path) : fd_(fd), path_(std::move(path)) {
  struct stat st {};
  if (::lstat(path_.c_str(), &st) == 0) {
    dev_ = st.st_dev;
    ino_ = st.st_ino;
  }
}

MessageServer::~MessageServer() {
  if (fd_ >= 0) ::close(fd_);
  // Only our own socket file: a later server may have replaced it already.
  if (ino_ != 0 && SameFile(path_, dev_, ino_)) ::unlink(path_.c_str());
}

std::unique_ptr<MessageServer> MessageServer::Create(std::string_view pipe_name) {
  const std::string path = PipePath(pipe_name);
  sockaddr_un address{};
  if (!FillAddress(path, address)) return nullptr;
  const std::string folder = path.substr(0, path.rfind('/'));
  if (!folder.empty() && ::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return nullptr;
  // A folder someone else can change is one where another account can put its own socket.
  if (!IsProtectedFolder(folder.empty() ? "/" : folder, OthersMay::kEnter)) return nullptr;

  // Non-blocking: a client that gave up between the poll and the accept must not stall the server.
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return nullptr;
  auto fail = [fd]() -> std::unique_ptr<MessageServer> {
    ::close(fd);
    return nullptr;
  };
  // A live server keeps its name; so does anything at that path that is no socket. A stale
  // socket from a server that is gone makes way.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode) || SomeoneListens(address)) return fail();
    ::unlink(path.c_str());
  }
  // The socket gets its name only once it listens, so a client that finds the name finds a
  // server: it is bound and made listening under a name of its own first. Linking, unlike
  // renaming, fails when another server took the name in the meantime.
  static std::atomic<unsigned> started{0};
  const std::string staging =
      folder + "/.starting-" + std::to_string(::getpid()) + "-" + std::to_string(++started);
  sockaddr_un staging_address{};
  if (!FillAddress(staging, staging_address)) return fail();
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&staging_address), sizeof staging_address) != 0)
    return fail();
  const bool named = ::chmod(staging.c_str(), 0666) == 0 && ::listen(fd, kListenBacklog) == 0 &&
                     ::link(staging.c_str(), path.c_str()) == 0;
  ::unlink(staging.c_str());
  if (!named) return fail();
  return std::unique_ptr<MessageServer>(new MessageServer(fd, path));
}

std::unique_ptr<MessageConnection> MessageServer::TakeWaitingClient() {
  for (;;) {
    const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) return std::make_unique<MessageConnection>(client);
    if (errno != EINTR && errno != ECONNABORTED) return nullptr;
  }
}

std::unique_ptr<MessageConnection> MessageServer::WaitForClient(const Event& stop) {
  for (;;) {
    if (WaitFor(fd_, POLLIN, -1, &stop) != WaitResult::kReady) return nullptr;
    const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) return std::make_unique<MessageConnection>(client);
    // A client that gave up before it was accepted is no failure of the server.
    if (errno != EINTR && errno != ECONNABORTED && errno != EAGAIN) return nullptr;
  }
}

std::unique_ptr<MessageConnection> MessageClient::Connect(
    std::string_view pipe_name, int wait_ms, ConnectOutcome* outcome,
    const std::function<void(int ms)>& pause) {
  auto report = [outcome](ConnectOutcome value) {
    if (outcome != nullptr) *outcome = value;
  };
  sockaddr_un address{};
  const std::string path = PipePath(pipe_name);
  // A socket in a folder someone else can change may be anyone's: no server there.
  if (!FillAddress(path, address) ||
      !IsProtectedFolder(path.substr(0, path.rfind('/')), OthersMay::kEnter)) {
    report(ConnectOutcome::kNoServer);
    return nullptr;
  }
  const std::uint64_t deadline = NowMs() + static_cast<std::uint64_t>(wait_ms < 0 ? 0 : wait_ms);
  for (;;) {
    // Non-blocking so a full backlog answers EAGAIN instead of blocking past the wait.
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
      report(ConnectOutcome::kNoServer);
      return nullptr;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      report(ConnectOutcome::kConnected);
      return std::make_unique<MessageConnection>(fd);
    }
    const int error = errno;
    ::close(fd);
    if (error == EACCES || error == EPERM) {
      report(ConnectOutcome::kDenied);
      return nullptr;
    }
    // Only a server that is there but busy is worth waiting for; no socket, or one nobody
    // listens on, is no server at all.
    const bool busy = error == EAGAIN || error == EINTR;
    const std::uint64_t now = NowMs();
    if (!busy || now >= deadline) {
      report(ConnectOutcome::kNoServer);
      return nullptr;
    }
    const int step = static_cast<int>(std::min<std::uint64_t>(kConnectRetryMs, deadline - now));
    if (pause) {
      pause(step);
    } else {
      SleepMs(step);
    }
  }
}

}  // namespace orvanta::platform
