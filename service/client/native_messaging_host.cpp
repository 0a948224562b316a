#include "service/client/native_messaging_host.h"

// The browser extension's native-messaging host: one framed message in, the website list out.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "service/client/pipe_client.h"

namespace orvanta::service {
namespace {

constexpr std::uint32_t kMaxIncomingBytes = 256;
constexpr const char* kServiceUnavailable = R"({"error":"service_unavailable"})";

// Any message asks for the list; its content is not looked at.
bool ReadOneMessage() {
  std::uint32_t length = 0;
  if (std::fread(&length, 1, sizeof length, stdin) != sizeof length) return false;
  if (length == 0 || length > kMaxIncomingBytes) return false;
  std::array<char, kMaxIncomingBytes> message{};
  return std::fread(message.data(), 1, length, stdin) == length;
}

bool WriteOneMessage(const std::string& message) {
  const auto length = static_cast<std::uint32_t>(message.size());
  const bool written = std::fwrite(&length, 1, sizeof length, stdout) == sizeof length &&
                       std::fwrite(message.data(), 1, message.size(), stdout) == message.size();
  return std::fflush(stdout) == 0 && written;
}

}  // namespace

int RunNativeMessagingHost() {
  if (!ReadOneMessage()) return 1;
  std::string reply = TransactPipe(kMainPipeName, "browser_rules", false);
  if (reply.empty() || reply == "denied") reply = kServiceUnavailable;
  return WriteOneMessage(reply) ? 0 : 1;
}

}  // namespace orvanta::service
