#include "platform/ipc/client_pool.h"

#include <errno.h>
#include <poll.h>

#include <algorithm>
#include <utility>

#include "platform/clock/clock.h"
#include "platform/crypto/crypto.h"

namespace orvanta::platform {
namespace {

// Clients taken per wake-up, so a flood of connections cannot keep the waiting messages unread.
constexpr int kAcceptsPerRound = 32;

// Deadlines bound real waits: the machine's clock, never an injected one.
std::uint64_t NowMs() {
  return SystemClock().TickMilliseconds();
}

}  // namespace

void DiscardConnection(std::unique_ptr<MessageConnection> connection) {
  if (!connection) return;
  std::string scratch;
  // Unread messages left behind would reset the peer before it took its reply.
  for (int i = 0; i < 4 && connection->Read(scratch, 65536, 0, nullptr) == ReadOutcome::kMessage;
       ++i) {
    Wipe(scratch);
  }
  Wipe(scratch);
}

ClientPool::ClientPool(MessageServer& server, ClientLimits limits,
                       std::function<bool(const PeerCredentials&)> admit, std::string refusal)
    : server_(server), limits_(limits), admit_(std::move(admit)), refusal_(std::move(refusal)) {}

ClientPool::~ClientPool() {
  for (ClientMessage& waiting : ready_) Wipe(waiting.message);
  for (Held& held : held_) DiscardConnection(std::move(held.connection));
}

std::optional<ClientMessage> ClientPool::Next(const Event& stop) {
  std::vector<pollfd> fds;
  while (ready_.empty()) {
    if (stop.IsSet()) return std::nullopt;
    const std::uint64_t before = NowMs();
    int wait = -1;
    for (const Held& held : held_) {
      const int left = held.deadline <= before ? 0 : static_cast<int>(held.deadline - before);
      wait = wait < 0 ? left : std::min(wait, left);
    }
    fds.assign({{stop.PollHandle(), POLLIN, 0}, {server_.PollHandle(), POLLIN, 0}});
    for (const Held& held : held_) fds.push_back({held.connection->PollHandle(), POLLIN, 0});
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
    if (fds[1].revents != 0) AcceptWaitingClients(now);
  }
  ClientMessage next = std::move(ready_.front());
  ready_.pop_front();
  return next;
}

void ClientPool::Release(std::unique_ptr<MessageConnection> connection) {
  if (!connection) return;
  if (!MakeRoom(connection->Peer().uid)) {
    DiscardConnection(std::move(connection));
    return;
  }
  held_.push_back(
      {std::move(connection), NowMs() + static_cast<std::uint64_t>(limits_.time_limit_ms), true});
}

void ClientPool::AcceptWaitingClients(std::uint64_t now) {
  for (int i = 0; i < kAcceptsPerRound; ++i) {
    std::unique_ptr<MessageConnection> connection = server_.TakeWaitingClient();
    if (!connection) return;
    Admit(std::move(connection), now);
  }
}

void ClientPool::Admit(std::unique_ptr<MessageConnection> connection, std::uint64_t now) {
  if (!admit_(connection->Peer())) {
    connection->Write(refusal_, 0, nullptr);
    DiscardConnection(std::move(connection));
    return;
  }
  if (!MakeRoom(connection->Peer().uid)) {
    DiscardConnection(std::move(connection));
    return;
  }
  // Most clients send at once: their message is taken now, ahead of later ones.
  std::string message;
  const ReadOutcome outcome = connection->Read(message, limits_.max_message_bytes, 0, nullptr);
  if (outcome == ReadOutcome::kMessage) {
    ready_.push_back({std::move(connection), std::move(message)});
  } else if (outcome == ReadOutcome::kTimedOut) {
    held_.push_back(
        {std::move(connection), now + static_cast<std::uint64_t>(limits_.time_limit_ms), false});
  } else {
    DiscardConnection(std::move(connection));
  }
}

void ClientPool::ReadHeld(Held& held) {
  std::string message;
  const ReadOutcome outcome = held.connection->Read(message, limits_.max_message_bytes, 0, nullptr);
  if (outcome == ReadOutcome::kTimedOut) return;  // woken without a message after all
  if (outcome == ReadOutcome::kMessage && !held.served) {
    ready_.push_back({std::move(held.connection), std::move(message)});
    return;
  }
  // Served clients' further messages are swallowed; empty, too long or broken: no reply.
  Wipe(message);
  DiscardConnection(std::move(held.connection));
}

std::size_t ClientPool::HeldBy(uid_t uid) const {
  const auto by_uid = [uid](const auto& entry) { return entry.connection->Peer().uid == uid; };
  return static_cast<std::size_t>(std::count_if(held_.begin(), held_.end(), by_uid) +
                                  std::count_if(ready_.begin(), ready_.end(), by_uid));
}

bool ClientPool::MakeRoom(uid_t uid) {
  const bool uid_full = HeldBy(uid) >= limits_.max_clients_per_uid;
  const bool all_full = held_.size() + ready_.size() >= limits_.max_clients;
  if (!uid_full && !all_full) return true;
  // The oldest held client of this account, or of anyone when all are held.
  for (std::size_t i = 0; i < held_.size(); ++i) {
    if (!uid_full || held_[i].connection->Peer().uid == uid) {
      Drop(i);
      return MakeRoom(uid);
    }
  }
  return false;
}

void ClientPool::Drop(std::size_t index) {
  DiscardConnection(std::move(held_[index].connection));
  held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace orvanta::platform
