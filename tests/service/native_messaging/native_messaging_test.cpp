// The native-messaging host as a browser starts it: the extension's origin as argument, one framed
// message in, one framed message out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tests/service/client/program_run.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/session_scope.h"

namespace orvanta::testing {
namespace {

constexpr char kUnavailable[] = R"({"error":"service_unavailable"})";

// Copies the integer as it lies in memory, so the prefix is four bytes in the machine's own byte
// order: on a little-endian machine 31 becomes 1f 00 00 00.
std::string Length(std::uint32_t length) {
  std::string bytes(sizeof length, '\0');
  std::memcpy(bytes.data(), &length, sizeof length);
  return bytes;
}

// The prefix counts the message alone and not itself: Frame("{}") is six bytes long and starts
// with the length 2.
std::string Frame(const std::string& message) {
  return Length(static_cast<std::uint32_t>(message.size())) + message;
}

ProgramResult Host(const std::string& input) {
  ProgramRun run;
  run.arguments = {ORVANTA_BROWSER_EXTENSION_ORIGIN};
  run.input = input;
  return RunServiceProgram(run);
}

// The body of a well-framed reply; nothing when the prefix does not match the bytes that follow.
std::optional<std::string> Unframe(const std::string& output) {
  // This check has to come first: size() is unsigned, so on a shorter output the subtraction below
  // would wrap round to a huge number.
  if (output.size() < 4) return std::nullopt;
  std::uint32_t length = 0;
  std::memcpy(&length, output.data(), sizeof length);
  // The match is exact, so bytes after the message, such as a second reply or a stray log line,
  // are refused just as a cut-off message is.
  if (length != output.size() - 4) return std::nullopt;
  return output.substr(4);
}

class NativeMessaging : public ::testing::Test {
 protected:
  // Set in this process's own environment, which the execl in HostWritingTo hands on to the host
  // it starts.
  void SetUp() override { ::setenv("ORVANTA_PIPE_DIR", scratch_.File("pipes").c_str(), 1); }
  void TearDown() override { ::unsetenv("ORVANTA_PIPE_DIR"); }

  ScratchFolder scratch_;
};

TEST_F(NativeMessaging, WithNoServiceTheExtensionHearsServiceUnavailable) {
  const ProgramResult result = Host(Frame("{}"));
  EXPECT_EQ(result.exit_code, 0);
  // The 31 is counted by hand: nine characters up to the colon, 21 for the quoted word and the
  // closing brace. sizeof kUnavailable would give 32, as it includes the terminating zero.
  EXPECT_EQ(result.output, Length(31) + kUnavailable);
}

// The host with its output on `output_fd`; its wait status.
int HostWritingTo(int output_fd, const std::string& input) {
  int in[2];
  if (::pipe(in) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(in[0], 0);
    ::dup2(output_fd, 1);
    ::close(in[1]);
    // A browser starts the host with the default action for a broken pipe.
    ::signal(SIGPIPE, SIG_DFL);
    const std::string program = ServiceProgramPath();
    ::execl(program.c_str(), program.c_str(), ORVANTA_BROWSER_EXTENSION_ORIGIN,
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  (void)!::write(in[1], input.data(), input.size());
  ::close(in[1]);
  // Both ends of the pipe are closed here by now. If the write end were still open, a host reading
  // to the end of its input would not see that end, and this wait would not return.
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST_F(NativeMessaging, AReplyThatCannotBeWrittenEndsWithOne) {
  // /dev/full opens like any device, but each write to it fails with ENOSPC, so here the host
  // meets a plain write error and no signal.
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process. The host
  // must get past that to exit with a code of its own.
  int gone[2];
  ASSERT_EQ(::pipe(gone), 0);
  ::close(gone[0]);  // the browser went away before the reply
  for (const int fd : {full, gone[1]}) {
    const int status = HostWritingTo(fd, Frame("{}"));
    EXPECT_TRUE(WIFEXITED(status))
        << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    // WEXITSTATUS means something only after a normal exit, so a host ended by a signal is
    // compared as -1 and cannot pass for exit code 1.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    ::close(fd);
  }
}

class NativeMessagingWithService : public NativeMessaging {
 protected:
  void SetUp() override {
    // The base comes first because it sets ORVANTA_PIPE_DIR, which has to be in place before the
    // server is started below.
    NativeMessaging::SetUp();
    // The browser runs in a login session of the enrolled account: here root, whom the console
    // server enrolls.
    session_.emplace(::getpid(), 4646);
    server_.emplace(scratch_.File("rules.sqlite3"), "");
    ASSERT_TRUE(server_->Ready());
  }

  // Members are destroyed in reverse order: the server goes first, then the session, and last the
  // base's scratch folder, which holds the server's database.
  std::optional<ScratchSessionScope> session_;
  std::optional<ConsoleServer> server_;
};

TEST_F(NativeMessagingWithService, AnswersTheWebsiteListWithTheLengthBeforeIt) {
  if (!session_->Available()) GTEST_SKIP() << "no scratch login session: " << session_->Reason();
  const ProgramResult result = Host(Frame("{}"));
  EXPECT_EQ(result.exit_code, 0);
  const std::optional<std::string> body = Unframe(result.output);
  // An assertion that ends the test, since the lines below dereference the body.
  ASSERT_TRUE(body) << result.output;
  const nlohmann::json list = nlohmann::json::parse(*body);
  EXPECT_EQ(list.value("connected", false), true) << *body;
  EXPECT_EQ(body->find('\r'), std::string::npos);
}

struct FramingCase {
  // Becomes the last part of the test's name, where gtest takes only letters, digits and
  // underscores.
  const char* name;
  std::string input;
  bool answered;
};

class Framing : public NativeMessagingWithService,
                public ::testing::WithParamInterface<FramingCase> {};

// Only the framing is judged here. "x" is not JSON and still counts as answered, and as this test
// does not ask whether the login session is available, the reply may be the list or the error.
TEST_P(Framing, OnlyOneWholeMessageOfOneTo256BytesIsAnswered) {
  const ProgramResult result = Host(GetParam().input);
  if (GetParam().answered) {
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(Unframe(result.output)) << "a framed reply, whether the list or the error";
  } else {
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.output, "") << "nothing is written for bad input";
  }
}

// The lengths sit on both sides of each limit: 0 and 1, 256 and 257. The cut-off cases stop after
// two of the four prefix bytes, or promise ten bytes and deliver two.
INSTANTIATE_TEST_SUITE_P(
    Messages, Framing,
    ::testing::Values(FramingCase{"zero_length", Length(0), false},
                      FramingCase{"one_byte", Frame("x"), true},
                      FramingCase{"max_length", Frame(std::string(256, 'a')), true},
                      FramingCase{"over_max_length", Frame(std::string(257, 'a')), false},
                      FramingCase{"truncated_length", Length(2).substr(0, 2), false},
                      FramingCase{"truncated_body", Length(10) + "{}", false},
                      FramingCase{"no_input", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanta::testing
