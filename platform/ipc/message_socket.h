#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ipc/event.h"

namespace orvanta::platform {

// Message sockets stand in for message-mode named pipes: one message per send, boundaries
// kept. A name such as "OrvantaFamily" maps to a socket in the pipe folder
// (ORVANTA_PIPE_DIR, else /run/orvanta-family).

// The socket path of a pipe name; "" when the name is empty or holds '/' or is "." or "..".
std::string PipePath(std::string_view pipe_name);

// Who is at the other end of a connection, as the kernel reports it.
struct PeerCredentials {
  pid_t pid = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  // The supplementary groups of the connecting process, as the kernel holds them; nothing when
  // they could not be read.
  std::optional<std::vector<gid_t>> groups;
};

enum class ReadOutcome {
  kMessage,  // at least one byte, within the limit
  kEmpty,    // an empty message or a closed peer
  kTooLong,  // the message was longer than the limit
  kTimedOut,
  kStopped,  // the stop event was set
  kFailed,
};

class MessageConnection {
 public:
  explicit MessageConnection(int fd);
  ~MessageConnection();
  MessageConnection(const MessageConnection&) = delete;
  MessageConnection& operator=(const MessageConnection&) = delete;

  // Reads one message of at most max_bytes into `out`, waiting at most timeout_ms
  // (negative: no limit) and ending early when `stop` is set (stop may be null).
  ReadOutcome Read(std::string& out, std::size_t max_bytes, int timeout_ms, const Event* stop);
  // Writes one message; true only when all of it was sent within timeout_ms.
  bool Write(std::string_view message, int timeout_ms, const Event* stop);
  // Ends this side's writing: the peer reads what was sent, then the end.
  void ShutdownWrite();
  // Takes and wipes up to `max_messages` messages already queued, without waiting.
  void DiscardQueued(int max_messages);

  const PeerCredentials& Peer() const { return peer_; }
  // The descriptor a poll waits on for this connection's messages.
  int PollHandle() const { return fd_; }

 private:
  int fd_;
  PeerCredentials peer_;
};

// The listening end: one instance per name on the machine.
class MessageServer {
 public:
  ~MessageServer();
  MessageServer(const MessageServer&) = delete;
  MessageServer& operator=(const MessageServer&) = delete;

  // Fails (nullptr) when another live server holds the name; a stale socket file is replaced.
  // The socket is reachable by every local user; callers are judged by their credentials.
  static std::unique_ptr<MessageServer> Create(std::string_view pipe_name);

  // Waits without limit for the next client; nullptr when `stop` is set or the wait fails.
  std::unique_ptr<MessageConnection> WaitForClient(const Event& stop);
  // A client already waiting to be taken, without any wait; nullptr when there is none.
  std::unique_ptr<MessageConnection> TakeWaitingClient();
  // The descriptor that becomes readable when a client waits.
  int PollHandle() const { return fd_; }

  const std::string& Path() const { return path_; }

 private:
  MessageServer(int fd, std::string path);
  int fd_;
  std::string path_;
  // The socket file as bound, so the destructor removes only its own.
  dev_t dev_ = 0;
  ino_t ino_ = 0;
};

enum class ConnectOutcome { kConnected, kNoServer, kDenied };

// The client end. No socket at the path (or one nobody listens on) is kNoServer at once; a
// server whose backlog is full is retried for at most wait_ms, pausing through `pause` (a
// plain sleep when empty) between tries. A socket in a folder that is not protected (see
// IsProtectedFolder, others may enter) is never used.
class MessageClient {
 public:
  static std::unique_ptr<MessageConnection> Connect(std::string_view pipe_name, int wait_ms,
                                                    ConnectOutcome* outcome,
                                                    const std::function<void(int ms)>& pause = {});
};

}  // namespace orvanta::platform
