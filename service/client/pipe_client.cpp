#include "service/client/pipe_client.h"

#include <memory>
#include <optional>

#include "platform/ipc/message_socket.h"
#include "platform/service_control/service_unit.h"

namespace orvanta::service {
namespace {

constexpr int kServerWaitMs = 1500;
// The server gives itself 2000 ms for each step of a connection; a reply later than that
// means it is held elsewhere, and the caller is better served by no reply.
constexpr int kReplyWaitMs = 2000;

}  // namespace

std::string TransactPipe(const std::string& pipe_name, std::string_view request,
                         bool check_server) {
  platform::ConnectOutcome outcome = platform::ConnectOutcome::kNoServer;
  std::unique_ptr<platform::MessageConnection> connection =
      platform::MessageClient::Connect(pipe_name, kServerWaitMs, &outcome);
  if (connection == nullptr) return outcome == platform::ConnectOutcome::kDenied ? "denied" : "";

  if (check_server) {
    const std::optional<pid_t> service = platform::RunningServicePid();
    if (!service || *service != connection->Peer().pid) return "";
  }
  // A refused caller may find the server's "denied" waiting even when its own write failed.
  connection->Write(request, kReplyWaitMs, nullptr);
  std::string reply;
  if (connection->Read(reply, platform::kMaxMessageBytes, kReplyWaitMs, nullptr) !=
      platform::ReadOutcome::kMessage) {
    return "";
  }
  return reply;
}

}  // namespace orvanta::service
