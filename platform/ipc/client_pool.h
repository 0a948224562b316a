#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ipc/event.h"
#include "platform/ipc/message_socket.h"

namespace orvanta::platform {

struct ClientLimits {
  // Held at once, all accounts together: silent, waiting and answered clients. Beyond it newcomers
  // stay in the listen backlog until one is done.
  std::size_t max_clients = 128;
  // Clients of one account that have not sent a complete message yet. Clients whose message is
  // waiting to be served do not count.
  std::size_t max_silent_per_uid = 8;
  std::size_t max_message_bytes = 2048;
  // For the first message of a client, and again for an answered client to close its end.
  int time_limit_ms = 2000;
  // Refused clients of one account answered at once; beyond that burst they wait for their
  // refusal at this rate, so a flood of connects is slowed to it.
  int refusal_burst = 20;
  int refusals_per_second = 200;
  // Refused clients waiting for their refusal, all accounts together; past it the oldest is
  // answered early.
  std::size_t max_deferred_refusals = 64;
};

// One complete first message and the connection to answer it on.
struct ClientMessage {
  std::unique_ptr<MessageConnection> connection;
  std::string message;  // the caller wipes it
};

// The clients of one server, read side by side so that no client can hold up another: each has
// its own time limit, and complete messages are handed out strictly in the order they completed,
// however many of one account wait. A client the admission check refuses gets the refusal text,
// the end of the server's side, and is closed once its own message came or it closed, so it
// always reads the refusal. Past a small burst an account's refusals wait their turn at a fixed
// rate, which slows a flood of its connects to that rate. An account over its share of silent
// clients loses the oldest silent client of its process holding the most, never another
// process's.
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
  // Calls `tick` about every interval_ms from Next, for work that falls due with time.
  void SetTick(int interval_ms, std::function<void()> tick);

 private:
  struct Held {
    std::unique_ptr<MessageConnection> connection;
    std::uint64_t deadline = 0;
    bool answered = false;
  };
  // Refusals answered at once for one account, refilled at the configured rate.
  struct RefusalBudget {
    double tokens = 0;
    std::uint64_t updated = 0;
  };

  // Runs the tick when it is due; the wait until the next one, nothing without a tick.
  std::optional<int> RunTickWhenDue(std::uint64_t now);
  void AcceptWaitingClients(std::uint64_t now);
  // Both true when the client waits for a refusal past its account's budget.
  bool Admit(std::unique_ptr<MessageConnection> connection, std::uint64_t now);
  bool Refuse(std::unique_ptr<MessageConnection> connection, std::uint64_t now);
  void AnswerRefused(std::unique_ptr<MessageConnection> connection, std::uint64_t now);
  bool TakeRefusalToken(uid_t uid, std::uint64_t now);
  // Answers the deferred refusals whose account has a token again; the wait until the next one.
  std::optional<std::uint64_t> AnswerDeferred(std::uint64_t now);
  void HoldSilent(std::unique_ptr<MessageConnection> connection, std::uint64_t now);
  void HoldAnswered(std::unique_ptr<MessageConnection> connection, std::uint64_t now);
  // Frees a place for one more client when all are taken, an answered client going first.
  bool HasRoom();
  // Moves a complete message to the waiting ones, or drops the client; either leaves it empty.
  void ReadHeld(Held& held);

  MessageServer& server_;
  ClientLimits limits_;
  std::function<bool(const PeerCredentials&)> admit_;
  std::string refusal_;
  std::vector<Held> held_;  // oldest first
  std::deque<ClientMessage> ready_;
  std::deque<std::unique_ptr<MessageConnection>> deferred_;  // refused, oldest first
  std::map<uid_t, RefusalBudget> budgets_;
  std::uint64_t listen_after_ = 0;  // newcomers wait in the backlog until then
  int tick_interval_ms_ = 0;
  std::function<void()> tick_;
  std::uint64_t next_tick_ = 0;
};

// Reads what a connection still has queued, wipes it, and closes the connection.
void DiscardConnection(std::unique_ptr<MessageConnection> connection);

}  // namespace orvanta::platform
