#include "platform/ipc/client_pool.h"

#include <errno.h>
#include <poll.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/clock/clock.h"
#include "platform/crypto/crypto.h"

namespace orvanta::platform {
namespace {

// Clients taken per wake-up, so a flood of connections cannot keep the waiting messages unread.
constexpr int kAcceptsPerRound = 32;
// Messages a closing client may have left queued; more than the one request it may send.
constexpr int kDiscardedMessages = 4;
// The pause before taking newcomers again after a round of nothing but refusals past their
// budget: short enough for everyone else's connections to wait in the backlog unnoticed.
constexpr std::uint64_t kFloodPauseMs = 1;
// Accounts whose refusal budget is remembered; full budgets are forgotten beyond it.
constexpr std::size_t kRememberedBudgets = 256;

// Deadlines bound real waits: the machine's clock, never an injected one.
std::uint64_t NowMs() {
  return SystemClock().TickMilliseconds();
}

}  // namespace

void DiscardConnection(std::unique_ptr<MessageConnection> connection) {
  // Unread messages left behind would reset the peer before it took its reply.
  if (connection) connection->DiscardQueued(kDiscardedMessages);
}

ClientPool::ClientPool(MessageServer& server, ClientLimits limits,
                       std::function<bool(const PeerCredentials&)> admit, std::string refusal)
    : server_(server), limits_(limits), admit_(std::move(admit)), refusal_(std::move(refusal)) {}

ClientPool::~ClientPool() {
  for (ClientMessage& waiting : ready_) Wipe(waiting.message);
  for (Held& held : held_) DiscardConnection(std::move(held.connection));
  for (auto& refused : deferred_) DiscardConnection(std::move(refused));
}

std::optional<ClientMessage> ClientPool::Next(const Event& stop) {
  // Also while messages keep coming, so the tick never waits for a quiet moment.
  RunTickWhenDue(NowMs());
  std::vector<pollfd> fds;
  while (ready_.empty()) {
    if (stop.IsSet()) return std::nullopt;
    const std::uint64_t before = NowMs();
    int wait = -1;  // the shortest of the waits below; none: until something happens
    const auto wait_at_most = [&wait](int left) { wait = wait < 0 ? left : std::min(wait, left); };
    if (const std::optional<std::uint64_t> next_token = AnswerDeferred(before))
      wait_at_most(static_cast<int>(*next_token));
    if (const std::optional<int> left = RunTickWhenDue(before)) wait_at_most(*left);
    for (const Held& held : held_)
      wait_at_most(held.deadline <= before ? 0 : static_cast<int>(held.deadline - before));
    // Newcomers stay in the backlog while the pool is full, so the kernel queues them in turn.
    const bool paused = before < listen_after_;
    if (paused) wait_at_most(static_cast<int>(listen_after_ - before));
    const bool take_newcomers = !paused && HasRoom();
    fds.assign(
        {{stop.PollHandle(), POLLIN, 0}, {take_newcomers ? server_.PollHandle() : -1, POLLIN, 0}});
    for (const Held& held : held_) fds.push_back({held.connection->PollHandle(), POLLIN, 0});
    // Deferred refusals are watched only for their client giving up.
    for (const auto& refused : deferred_) fds.push_back({refused->PollHandle(), 0, 0});
    if (::poll(fds.data(), fds.size(), wait) < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (fds[0].revents != 0) return std::nullopt;
    // Messages first, in the order the clients came; then the time limits; then newcomers.
    const std::size_t count = held_.size();
    std::vector<bool> readable(count);
    for (std::size_t i = 0; i < count; ++i) readable[i] = fds[i + 2].revents != 0;
    const std::uint64_t now = NowMs();
    for (std::size_t i = 0; i < count; ++i) {
      if (readable[i]) {
        ReadHeld(held_[i]);
      } else if (held_[i].deadline <= now) {
        DiscardConnection(std::move(held_[i].connection));
      }
    }
    std::erase_if(held_, [](const Held& held) { return held.connection == nullptr; });
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
      if (fds[count + 2 + i].revents != 0) DiscardConnection(std::move(deferred_[i]));
    }
    std::erase_if(deferred_, [](const auto& refused) { return refused == nullptr; });
    if (fds[1].revents != 0) AcceptWaitingClients(now);
  }
  ClientMessage next = std::move(ready_.front());
  ready_.pop_front();
  return next;
}

void ClientPool::Release(std::unique_ptr<MessageConnection> connection) {
  if (!connection) return;
  if (!HasRoom()) {
    DiscardConnection(std::move(connection));
    return;
  }
  HoldAnswered(std::move(connection), NowMs());
}

void ClientPool::SetTick(int interval_ms, std::function<void()> tick) {
  tick_interval_ms_ = interval_ms;
  tick_ = std::move(tick);
  next_tick_ = NowMs() + static_cast<std::uint64_t>(interval_ms);
}

std::optional<int> ClientPool::RunTickWhenDue(std::uint64_t now) {
  if (!tick_) return std::nullopt;
  if (now >= next_tick_) {
    tick_();
    next_tick_ = now + static_cast<std::uint64_t>(tick_interval_ms_);
  }
  return static_cast<int>(next_tick_ - now);
}

void ClientPool::AcceptWaitingClients(std::uint64_t now) {
  int accepted = 0;
  int deferred = 0;
  for (; accepted < kAcceptsPerRound; ++accepted) {
    if (!HasRoom()) break;
    std::unique_ptr<MessageConnection> connection = server_.TakeWaitingClient();
    if (!connection) break;
    if (Admit(std::move(connection), now)) ++deferred;
  }
  // Only refusals past their budget: a flood, taken in batches after a short pause rather than
  // one wake-up per connect. The backlog keeps everyone's connections in order meanwhile.
  if (accepted > 0 && deferred == accepted) listen_after_ = now + kFloodPauseMs;
}

bool ClientPool::Admit(std::unique_ptr<MessageConnection> connection, std::uint64_t now) {
  // The caller's class alone decides a refusal: nothing of its request is read first.
  if (!admit_(connection->Peer())) return Refuse(std::move(connection), now);
  // Most clients send at once: their message is taken now, ahead of later ones.
  std::string message;
  const ReadOutcome outcome = connection->Read(message, limits_.max_message_bytes, 0, nullptr);
  if (outcome == ReadOutcome::kMessage) {
    ready_.push_back({std::move(connection), std::move(message)});
  } else if (outcome == ReadOutcome::kTimedOut) {
    HoldSilent(std::move(connection), now);
  } else {
    DiscardConnection(std::move(connection));
  }
  return false;
}

bool ClientPool::Refuse(std::unique_ptr<MessageConnection> connection, std::uint64_t now) {
  if (TakeRefusalToken(connection->Peer().uid, now)) {
    AnswerRefused(std::move(connection), now);
    return false;
  }
  // Never a reason to leave the backlog unread: past the bound the oldest is answered early.
  if (deferred_.size() >= limits_.max_deferred_refusals) {
    AnswerRefused(std::move(deferred_.front()), now);
    deferred_.pop_front();
  }
  deferred_.push_back(std::move(connection));
  return true;
}

void ClientPool::AnswerRefused(std::unique_ptr<MessageConnection> connection, std::uint64_t now) {
  connection->Write(refusal_, 0, nullptr);
  // The end follows the refusal; closing waits for the client's own message, whose arrival
  // after the close would reset the client before it read the refusal.
  connection->ShutdownWrite();
  if (HasRoom()) {
    HoldAnswered(std::move(connection), now);
  } else {
    DiscardConnection(std::move(connection));
  }
}

bool ClientPool::TakeRefusalToken(uid_t uid, std::uint64_t now) {
  const double burst = limits_.refusal_burst;
  const auto refill = [&](RefusalBudget& budget) {
    const double earned =
        static_cast<double>(now - budget.updated) * limits_.refusals_per_second / 1000.0;
    budget.tokens = std::min(burst, budget.tokens + earned);
    budget.updated = now;
  };
  if (budgets_.size() >= kRememberedBudgets) {
    for (auto it = budgets_.begin(); it != budgets_.end();) {
      refill(it->second);
      it = it->second.tokens >= burst ? budgets_.erase(it) : std::next(it);
    }
  }
  auto [entry, added] = budgets_.try_emplace(uid, RefusalBudget{burst, now});
  RefusalBudget& budget = entry->second;
  if (!added) refill(budget);
  if (budget.tokens < 1) return false;
  budget.tokens -= 1;
  return true;
}

std::optional<std::uint64_t> ClientPool::AnswerDeferred(std::uint64_t now) {
  // In the order they came; one account out of tokens does not hold up another's refusals.
  std::optional<std::uint64_t> wait;
  for (auto& refused : deferred_) {
    if (TakeRefusalToken(refused->Peer().uid, now)) {
      AnswerRefused(std::move(refused), now);
    } else if (!wait) {
      const double missing = 1 - budgets_[refused->Peer().uid].tokens;
      wait = static_cast<std::uint64_t>(missing * 1000.0 / limits_.refusals_per_second) + 1;
    }
  }
  std::erase_if(deferred_, [](const auto& refused) { return refused == nullptr; });
  return wait;
}

void ClientPool::HoldSilent(std::unique_ptr<MessageConnection> connection, std::uint64_t now) {
  const uid_t uid = connection->Peer().uid;
  std::map<pid_t, std::size_t> silent_by_process;
  std::size_t silent = 0;
  for (const Held& held : held_) {
    if (held.answered || held.connection->Peer().uid != uid) continue;
    ++silent;
    ++silent_by_process[held.connection->Peer().pid];
  }
  if (silent >= limits_.max_silent_per_uid) {
    // The newcomer's own process counts it too; the process holding most gives up its oldest.
    ++silent_by_process[connection->Peer().pid];
    const pid_t heaviest =
        std::max_element(silent_by_process.begin(), silent_by_process.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    const auto oldest = std::find_if(held_.begin(), held_.end(), [&](const Held& held) {
      return !held.answered && held.connection->Peer().uid == uid &&
             held.connection->Peer().pid == heaviest;
    });
    if (oldest == held_.end()) {
      DiscardConnection(std::move(connection));
      return;
    }
    DiscardConnection(std::move(oldest->connection));
    held_.erase(oldest);
  }
  held_.push_back(
      {std::move(connection), now + static_cast<std::uint64_t>(limits_.time_limit_ms), false});
}

void ClientPool::HoldAnswered(std::unique_ptr<MessageConnection> connection, std::uint64_t now) {
  held_.push_back(
      {std::move(connection), now + static_cast<std::uint64_t>(limits_.time_limit_ms), true});
}

bool ClientPool::HasRoom() {
  if (held_.size() + ready_.size() < limits_.max_clients) return true;
  const auto answered =
      std::find_if(held_.begin(), held_.end(), [](const Held& held) { return held.answered; });
  if (answered == held_.end()) return false;
  DiscardConnection(std::move(answered->connection));
  held_.erase(answered);
  return true;
}

void ClientPool::ReadHeld(Held& held) {
  std::string message;
  const ReadOutcome outcome = held.connection->Read(message, limits_.max_message_bytes, 0, nullptr);
  if (outcome == ReadOutcome::kTimedOut) return;  // woken without a message after all
  if (outcome == ReadOutcome::kMessage && !held.answered) {
    ready_.push_back({std::move(held.connection), std::move(message)});
    return;
  }
  // Answered clients' further messages are swallowed; empty, too long or broken: no reply.
  Wipe(message);
  DiscardConnection(std::move(held.connection));
}

}  // namespace orvanta::platform
