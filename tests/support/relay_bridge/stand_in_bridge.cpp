/*
 * Acts as the bridge over two channels: commands go through a new connection each, opened under
 * the service's uid, and pairing data goes through files named after the database path. Create()
 * settles the uid first, so each instance has an account to run as.
 */
#include "tests/support/relay_bridge/stand_in_bridge.h"

#include "platform/fs/files.h"
#include "platform/ipc/message_socket.h"
#include "tests/support/common/service_account.h"
#include "tests/support/relay_bridge/run_as_with_reply.h"

namespace orvanta::testing {
namespace {

// Limits for the separate steps of one exchange: 1500 to connect, 2000 to write and 5000 to read
// add up to 8500 ms.
constexpr int kConnectWaitMs = 1500;
constexpr int kIoTimeoutMs = 2000;
constexpr int kReplyWaitMs = 5000;
constexpr std::size_t kMaxReplyBytes = 65536;

}  // namespace

std::optional<StandInRelayBridge> StandInRelayBridge::Create(std::string pipe_name,
                                                             std::string database_path) {
  const std::optional<uid_t> uid = EnsureServiceAccount();
  if (!uid) return std::nullopt;
  return StandInRelayBridge(*uid, std::move(pipe_name), std::move(database_path));
}

std::optional<std::string> StandInRelayBridge::Relay(std::string_view command) const {
  const std::string request = "relay\t" + std::string(command);
  // The connection is opened inside the body, so it is the switched child that connects and not
  // the test's own process.
  return RunAsWithReply(uid_, [&]() -> std::optional<std::string> {
    platform::ConnectOutcome outcome{};
    const auto connection = platform::MessageClient::Connect(pipe_name_, kConnectWaitMs, &outcome);
    if (!connection || !connection->Write(request, kIoTimeoutMs, nullptr)) return std::nullopt;
    std::string reply;
    if (connection->Read(reply, kMaxReplyBytes, kReplyWaitMs, nullptr) !=
        platform::ReadOutcome::kMessage) {
      return std::nullopt;
    }
    return reply;
  });
}

bool StandInRelayBridge::WritePairingState(std::string_view json) const {
  // The suffix is added to the full name: "/x/rules.db" gives "/x/rules.db.pair.json".
  return platform::ReplaceFileDurably(database_path_ + ".pair.json", json);
}

bool StandInRelayBridge::RemovePairingState() const {
  return platform::RemoveFile(database_path_ + ".pair.json");
}

bool StandInRelayBridge::TakePairRequest() const {
  const std::string path = database_path_ + ".pair.request";
  // Tells "no request" apart before removing. The result is also false when the removal itself
  // fails.
  if (platform::StatPath(path) != platform::PathState::kExists) return false;
  return platform::RemoveFile(path);
}

std::optional<std::string> StandInRelayBridge::TakeUnlinkRequest() const {
  const std::string path = database_path_ + ".parent.unlink.request";
  std::optional<std::string> id = platform::ReadWholeFile(path);
  // Read first, then removed. The id is returned whatever the removal gives, so a file that stays
  // would be taken again by the next call.
  if (id) platform::RemoveFile(path);
  return id;
}

}  // namespace orvanta::testing
