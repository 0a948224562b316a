#include "service/enrollment/enrollment_server.h"

#include <memory>
#include <string>
#include <string_view>

#include "platform/crypto/crypto.h"
#include "platform/ipc/message_socket.h"
#include "platform/log/log.h"
#include "service/client/pipe_client.h"
#include "service/enrollment/enrollment.h"
#include "service/server/caller.h"

namespace orvanta::service {
namespace {

constexpr std::size_t kMaxRequestBytes = 2048;
constexpr int kIoTimeoutMs = 2000;
constexpr std::string_view kEnrollmentStatus =
    R"({"online":true,"locked":true,"enrollmentRequired":true})";
constexpr std::string_view kEnrollPrefix = "enroll\t";

std::string Reply(const std::string& folder, std::string_view request, const Caller& caller) {
  if (caller.session_id == 0) return "denied";
  if (request == "status") return std::string(kEnrollmentStatus);
  if (request.starts_with(kEnrollPrefix) && caller.elevated) {
    return EnrollAccount(folder, request.substr(kEnrollPrefix.size()));
  }
  platform::LogWarning("enrollment", "denied uid " + std::to_string(caller.uid));
  return "denied";
}

void ServeConnection(const std::string& folder, platform::MessageConnection& connection,
                     const platform::Event& stop) {
  std::string request;
  if (connection.Read(request, kMaxRequestBytes, kIoTimeoutMs, &stop) !=
      platform::ReadOutcome::kMessage)
    return;
  const std::string reply = Reply(folder, request, CallerFromPeer(connection.Peer()));
  platform::Wipe(request);  // it may carry a PIN
  connection.Write(reply, kIoTimeoutMs, &stop);
  // Give the client time to take its reply before the connection goes.
  std::string rest;
  connection.Read(rest, kMaxRequestBytes, kIoTimeoutMs, &stop);
  platform::Wipe(rest);
}

}  // namespace

std::string RunEnrollmentServer(const std::string& folder, const platform::Event& stop) {
  const std::unique_ptr<platform::MessageServer> server =
      platform::MessageServer::Create(kEnrollmentPipeName);
  if (!server) {
    platform::LogError("enrollment", "not started: the enrollment pipe cannot be made");
    return "";
  }
  while (!stop.IsSet()) {
    std::string sid = ReadEnrolledSid(folder);
    if (!sid.empty()) {
      platform::LogInfo("enrollment", "account enrolled: " + sid);
      return sid;
    }
    const std::unique_ptr<platform::MessageConnection> connection = server->WaitForClient(stop);
    if (!connection) break;
    ServeConnection(folder, *connection, stop);
  }
  return "";
}

}  // namespace orvanta::service
