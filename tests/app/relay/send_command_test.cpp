#include "app/family/remote_device_relay_client.h"
#include "tests/support/app/run_task.h"
#include "tests/support/relay_peer/relay_peer_fixture.h"

namespace orvanta::testing {
namespace {

using app::Json;
using app::RemoteDeviceRelayClient;

app::LinkedRemoteDevice pc() {
  app::LinkedRemoteDevice device;
  device.deviceId = QStringLiteral("PC-1");
  device.token = QStringLiteral("tok-1");
  return device;
}

struct CommandCase {
  const char* name;
  PeerReply auth;
  PeerReply answer;
  Outcome outcome;
  const char* returned;  // the returned object's JSON text when the outcome is ok
};

PeerReply json(const char* text) {
  return PeerReply::text(text);
}

class SendCommandTest : public RelayPeerTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(SendCommandTest, EndsAsTheRelayAndThePcAnswer) {
  const CommandCase& c = GetParam();
  peer_->onParent = [&](const PeerJson&) { return c.auth; };
  peer_->onCommand = [&](const PeerJson&) { return c.answer; };
  Json returned;
  const Outcome outcome = outcomeOf([&]() -> QCoro::Task<> {
    returned = co_await RemoteDeviceRelayClient::sendCommand(QStringLiteral("status"), pc());
  }());
  EXPECT_EQ(outcome, c.outcome);
  if (c.outcome.kind == Outcome::Kind::kOk) {
    EXPECT_EQ(app::dumpJson(returned), c.returned);
  }
}

const char* const kReady = R"({"type":"ready","note":"ignored"})";

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SendCommandTest,
    ::testing::Values(
        CommandCase{"ResultObject", json(kReady),
                    json(R"({"type":"result","result":{"ok":true,"online":1}})"), okOutcome(),
                    R"({"ok":true,"online":1})"},
        CommandCase{"ResultWithNullError", json(kReady),
                    json(R"({"type":"result","result":{"ok":true,"error":null}})"), okOutcome(),
                    R"({"ok":true,"error":null})"},
        CommandCase{"ResultNotOkIsReturned", json(kReady),
                    json(R"({"type":"result","result":{"ok":false}})"), okOutcome(),
                    R"({"ok":false})"},
        CommandCase{"ResultError", json(kReady),
                    json(R"({"type":"result","result":{"error":"database"}})"),
                    stateError("database"), ""},
        CommandCase{"OtherTypeIsReturnedWhole", json(kReady), json(R"({"type":"done","v":2})"),
                    okOutcome(), R"({"type":"done","v":2})"},
        CommandCase{"ResultThatIsNoObject", json(kReady), json(R"({"type":"result","result":5})"),
                    okOutcome(), R"({"type":"result","result":5})"},
        CommandCase{"CommandErrorWithText", json(kReady),
                    json(R"({"type":"error","error":"offline"})"), stateError("offline"), ""},
        CommandCase{"CommandErrorWithoutText", json(kReady), json(R"({"type":"error"})"),
                    stateError("Command error"), ""},
        CommandCase{"PcNeverAnswers", json(kReady), PeerReply::silence(), timeoutError(), ""},
        CommandCase{"ClosedBeforeTheAnswer", json(kReady), PeerReply::close(),
                    stateError("No response from device"), ""},
        CommandCase{"AnswerNotText", json(kReady), PeerReply::binary("{}"),
                    stateError("Invalid relay response"), ""},
        CommandCase{"AnswerMalformed", json(kReady), json("{\"type\":"), formatError(), ""},
        CommandCase{"AnswerNotAnObject", json(kReady), json("[1]"),
                    stateError("Invalid relay reply"), ""},
        CommandCase{"AuthErrorWithoutText", json(R"({"type":"error"})"), PeerReply::silence(),
                    stateError("Auth error"), ""},
        CommandCase{"AuthErrorWithText", json(R"({"type":"error","error":"bad token"})"),
                    PeerReply::silence(), stateError("bad token"), ""},
        CommandCase{"AuthOtherType", json(R"({"type":"pong"})"), PeerReply::silence(),
                    stateError("Unexpected relay state: pong"), ""},
        CommandCase{"AuthWithoutType", json(R"({"error":"x"})"), PeerReply::silence(),
                    stateError("Unexpected relay state: null"), ""},
        CommandCase{"AuthNeverAnswers", PeerReply::silence(), PeerReply::silence(), timeoutError(),
                    ""},
        CommandCase{"AuthClosed", PeerReply::close(), PeerReply::silence(),
                    stateError("Connection closed during auth"), ""},
        CommandCase{"AuthNotText", PeerReply::binary("{}"), PeerReply::silence(),
                    stateError("Invalid auth response"), ""},
        CommandCase{"AuthMalformed", json("ready"), PeerReply::silence(), formatError(), ""},
        CommandCase{"AuthNotAnObject", json("\"ready\""), PeerReply::silence(),
                    stateError("Invalid auth reply"), ""}),
    [](const auto& info) { return std::string(info.param.name); });

class SendCommandFramesTest : public RelayPeerTest {};

TEST_F(SendCommandFramesTest, PresentsThePcThenSendsTheCommandWithItsExtraMembersInOrder) {
  Json extra = {{"app", "game"}, {"minutes", 30}, {"killSwitchApps", {"chat"}}};
  runTask(RemoteDeviceRelayClient::sendCommand(QStringLiteral("set_rule"), pc(), extra));
  ASSERT_EQ(peer_->received().size(), 2);
  EXPECT_EQ(peer_->received()[0].path, QStringLiteral("/windows-family"));
  EXPECT_EQ(peer_->received()[0].frame.dump(),
            R"({"type":"parent","deviceId":"PC-1","token":"tok-1"})");
  EXPECT_EQ(
      peer_->received()[1].frame.dump(),
      R"({"type":"command","command":"set_rule","app":"game","minutes":30,"killSwitchApps":["chat"]})");
}

TEST_F(SendCommandFramesTest, OnlyTheFirstFrameAfterTheCommandCounts) {
  peer_->onCommand = [](const PeerJson&) {
    return PeerReply::text(R"({"type":"progress"})");  // a later result frame would be ignored
  };
  EXPECT_EQ(
      app::dumpJson(runTask(RemoteDeviceRelayClient::sendCommand(QStringLiteral("lock"), pc()))),
      R"({"type":"progress"})");
}

TEST_F(SendCommandFramesTest, LocationWaitsLongerThanOtherCommands) {
  relaySettings_.command = std::chrono::milliseconds(50);
  relaySettings_.locationCommand = std::chrono::milliseconds(3000);
  apply();
  // The PC answers "location" only after the limit of other commands has passed.
  peer_->onCommand = [](const PeerJson& command) {
    if (command.value("command", "") != "location") return PeerReply::silence();
    return PeerReply::later(150, PeerReply::text(R"({"type":"result","result":{"lat":1}})"));
  };
  EXPECT_EQ(app::dumpJson(
                runTask(RemoteDeviceRelayClient::sendCommand(QStringLiteral("location"), pc()))),
            R"({"lat":1})");
  EXPECT_EQ(outcomeOf([&]() -> QCoro::Task<> {
              co_await RemoteDeviceRelayClient::sendCommand(QStringLiteral("status"), pc());
            }()),
            timeoutError());
}

}  // namespace
}  // namespace orvanta::testing
