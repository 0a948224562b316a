// A caller of the request server in a process of its own, for the load tests, which start it
// from a process whose server runs on a thread (a forked copy of such a process may stop for good
// on a lock another thread held). Arguments: the pipe folder, the pipe name, the uid to switch to
// (with that account's group, or gid = uid when it has none), then what to do:
//   ask-refused, hold-silently, hold-many-silently, ask-status, connect-and-leave
//       in a loop until killed;
//   checks <count> <pause ms>     that many checks of the blocked program, each reply and ",";
//   refused-then-check <count>    that many checks, the last one's reply;
//   ask <request>, ask-with-pin-wait <request>
//                                 one request's reply, the second waiting as long as a PIN takes;
//   one-message <request>         one request on a raw connection: its reply, "not sent" or
//                                 "no reply".
// Replies go to standard output. Exit code 0 once a reply is written, 2 on wrong arguments,
// 125 when switching the uid failed.
#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ipc/message_socket.h"
#include "service/client/pipe_client.h"
#include "tests/support/common/run_as.h"
#include "tests/support/common/time_factor.h"

namespace {

using orvanta::service::TransactPipe;
namespace platform = orvanta::platform;

constexpr const char* kCheck = "check\tsomegame";

std::optional<unsigned> Number(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Asks and reads what comes: a refused caller gets "denied" and is dropped.
void AskRefused(const std::string& pipe) {
  TransactPipe(pipe, kCheck, false);
}

// Connects and says nothing until the server lets go.
void HoldSilently(const std::string& pipe) {
  platform::ConnectOutcome outcome{};
  const auto connection = platform::MessageClient::Connect(pipe, 1500, &outcome);
  std::string scratch;
  if (connection) connection->Read(scratch, 65536, 60000, nullptr);
}

// One process holding three times an account's share of silent connections, renewed once the
// server lets the first go.
void HoldManySilently(const std::string& pipe) {
  std::vector<std::unique_ptr<platform::MessageConnection>> held;
  for (int i = 0; i < 24; ++i) {
    platform::ConnectOutcome outcome{};
    if (auto connection = platform::MessageClient::Connect(pipe, 1500, &outcome))
      held.push_back(std::move(connection));
  }
  std::string scratch;
  if (!held.empty()) held.front()->Read(scratch, 65536, 60000, nullptr);
}

// The child's own programs asking as fast as they can.
void AskStatus(const std::string& pipe) {
  TransactPipe(pipe, "status", false);
}

// Connects and leaves at once, asking nothing.
void ConnectAndLeave(const std::string& pipe) {
  platform::ConnectOutcome outcome{};
  platform::MessageClient::Connect(pipe, 1500, &outcome);
}

using Round = void (*)(const std::string&);

Round LoopRound(std::string_view kind) {
  struct Named {
    std::string_view kind;
    Round round;
  };
  static constexpr Named kRounds[] = {
      {"ask-refused", AskRefused},
      {"hold-silently", HoldSilently},
      {"hold-many-silently", HoldManySilently},
      {"ask-status", AskStatus},
      {"connect-and-leave", ConnectAndLeave},
  };
  for (const Named& named : kRounds)
    if (named.kind == kind) return named.round;
  return nullptr;
}

// `count` checks, each reply followed by ",", with `pause_ms` after each as the agent's client
// makes them.
std::string Checks(const std::string& pipe, unsigned count, unsigned pause_ms) {
  std::string replies;
  for (unsigned i = 0; i < count; ++i) {
    replies += TransactPipe(pipe, kCheck, false) + ",";
    if (pause_ms > 0) ::usleep(pause_ms * 1000);
  }
  return replies;
}

std::string OneMessage(const std::string& pipe, const std::string& request) {
  platform::ConnectOutcome connected{};
  const auto connection = platform::MessageClient::Connect(pipe, 1500, &connected);
  if (!connection || !connection->Write(request, 2000, nullptr)) return "not sent";
  std::string reply;
  const platform::ReadOutcome read =
      connection->Read(reply, platform::kMaxMessageBytes, 1500, nullptr);
  return read == platform::ReadOutcome::kMessage ? reply : "no reply";
}

// The reply of a one-off kind; nothing when the kind or its arguments are wrong.
std::optional<std::string> Reply(const std::string& pipe, std::string_view kind,
                                 const std::vector<std::string>& arguments) {
  if (kind == "checks" && arguments.size() == 2) {
    const auto count = Number(arguments[0]);
    const auto pause_ms = Number(arguments[1]);
    if (count && pause_ms) return Checks(pipe, *count, *pause_ms);
  } else if (kind == "refused-then-check" && arguments.size() == 1) {
    if (const auto count = Number(arguments[0]); count && *count > 0) {
      for (unsigned i = 1; i < *count; ++i) AskRefused(pipe);
      return TransactPipe(pipe, kCheck, false);
    }
  } else if (kind == "ask" && arguments.size() == 1) {
    return TransactPipe(pipe, arguments[0], false);
  } else if (kind == "ask-with-pin-wait" && arguments.size() == 1) {
    return TransactPipe(pipe, arguments[0], false, orvanta::testing::PinReplyWait());
  } else if (kind == "one-message" && arguments.size() == 1) {
    return OneMessage(pipe, arguments[0]);
  }
  return std::nullopt;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The tests run up to 32 of these loops at once: with the runtime's default quarantine of freed
// memory (256 MiB a process) they would hold some 9 GiB between them.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}
#endif

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  const std::string pipe = argv[2];
  const auto uid = Number(argv[3]);
  const std::string_view kind = argv[4];
  const std::vector<std::string> arguments(argv + 5, argv + argc);
  if (!uid || ::setenv("ORVANTA_PIPE_DIR", argv[1], 1) != 0) return 2;
  const auto account = static_cast<uid_t>(*uid);
  if (!orvanta::testing::DropTo(account, orvanta::testing::AccountGroup(account))) return 125;

  if (const Round round = LoopRound(kind)) {
    if (!arguments.empty()) return 2;
    for (;;) round(pipe);
  }
  const std::optional<std::string> reply = Reply(pipe, kind, arguments);
  if (!reply) return 2;
  return std::fwrite(reply->data(), 1, reply->size(), stdout) == reply->size() &&
                 std::fflush(stdout) == 0
             ? 0
             : 1;
}
