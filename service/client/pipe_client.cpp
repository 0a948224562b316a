#include "service/client/pipe_client.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/ipc/message_socket.h"
#include "platform/service_control/service_unit.h"

namespace orvanta::service {
namespace {

constexpr int kServerWaitMs = 1500;
// The server gives itself 2000 ms for each step of a connection; a reply later than that
// means it is held elsewhere, and the caller is better served by no reply.
constexpr int kReplyWaitMs = 2000;
constexpr std::size_t kReplyMaxBytes = 65536;

int ReplyWaitMs() {
#ifdef ORVANTA_SCALED_REPLY_WAIT
  const char* text = std::getenv("ORVANTA_TEST_TIME_FACTOR");
  const std::string_view value(text != nullptr ? text : "");
  int factor = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), factor);
  if (error == std::errc() && end == value.data() + value.size() && factor >= 1 && factor <= 100)
    return kReplyWaitMs * factor;
#endif
  return kReplyWaitMs;
}

}  // namespace

std::string TransactPipe(const std::string& pipe_name, std::string_view request,
                         bool check_server) {
  return TransactPipe(pipe_name, request, check_server, std::chrono::milliseconds(ReplyWaitMs()));
}

std::string TransactPipe(const std::string& pipe_name, std::string_view request, bool check_server,
                         std::chrono::milliseconds reply_wait) {
  const int reply_wait_ms = static_cast<int>(reply_wait.count());
  platform::ConnectOutcome outcome = platform::ConnectOutcome::kNoServer;
  std::unique_ptr<platform::MessageConnection> connection =
      platform::MessageClient::Connect(pipe_name, kServerWaitMs, &outcome);
  if (connection == nullptr) return outcome == platform::ConnectOutcome::kDenied ? "denied" : "";

  if (check_server) {
    const std::optional<pid_t> service = platform::RunningServicePid();
    if (!service || *service != connection->Peer().pid) return "";
  }
  // A refused caller may find the server's "denied" waiting even when its own write failed.
  connection->Write(request, reply_wait_ms, nullptr);
  std::string reply;
  if (connection->Read(reply, kReplyMaxBytes, reply_wait_ms, nullptr) !=
      platform::ReadOutcome::kMessage) {
    return "";
  }
  return reply;
}

}  // namespace orvanta::service
