#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ipc/event.h"
#include "platform/ipc/message_socket.h"

namespace orvanta::platform {

struct ClientLimits {
  std::size_t max_clients = 64;         // held open at once, all accounts together
  std::size_t max_clients_per_uid = 8;  // held open at once by one account
  std::size_t max_message_bytes = 2048;
  // For the first message of a client, and again for a served client to close its end.
  int time_limit_ms = 2000;
};

// One complete first message and the connection to answer it on.
struct ClientMessage {
  std::unique_ptr<MessageConnection> connection;
  std::string message;  // the caller wipes it
};

// The clients of one server, read side by side so that no client can hold up another: each has
// its own time limit, and complete messages are handed out strictly in the order they completed.
// A client the admission check refuses gets the refusal text and is dropped at once. When an
// account holds its share of clients, or all clients are held, the oldest client still silent or
// already served goes first; a newcomer is dropped only when every held client has a message
// waiting.
class ClientPool {
 public:
  ClientPool(MessageServer& server, ClientLimits limits,
             std::function<bool(const PeerCredentials&)> admit, std::string refusal);
  ~ClientPool();
  ClientPool(const ClientPool&) = delete;
  ClientPool& operator=(const ClientPool&) = delete;

  // The next complete message; waits without limit. Nothing once `stop` is set or a wait failed.
  std::optional<ClientMessage> Next(const Event& stop);
  // Keeps an answered client until it closes, sends one more message (which is swallowed) or its
  // time limit passes, so it can take its reply first.
  void Release(std::unique_ptr<MessageConnection> connection);

 private:
  struct Held {
    std::unique_ptr<MessageConnection> connection;
    std::uint64_t deadline = 0;
    bool served = false;
  };

  void AcceptWaitingClients(std::uint64_t now);
  void Admit(std::unique_ptr<MessageConnection> connection, std::uint64_t now);
  // Makes room for one more client of `uid`; false when nothing may go.
  bool MakeRoom(uid_t uid);
  // Moves a complete message to the waiting ones, or drops the client; either leaves it empty.
  void ReadHeld(Held& held);
  std::size_t HeldBy(uid_t uid) const;
  void Drop(std::size_t index);

  MessageServer& server_;
  ClientLimits limits_;
  std::function<bool(const PeerCredentials&)> admit_;
  std::string refusal_;
  std::vector<Held> held_;  // oldest first
  std::deque<ClientMessage> ready_;
};

// Reads what a connection still has queued, wipes it, and closes the connection.
void DiscardConnection(std::unique_ptr<MessageConnection> connection);

}  // namespace orvanta::platform
