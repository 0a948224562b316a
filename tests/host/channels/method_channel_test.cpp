// Method channels from a coroutine, as app code uses them, and the plug-ins' answers.
#include "platform/engine/method_channel.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <QApplication>
#include <QTimer>

namespace orvanta::engine {
namespace {

class Channels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "method_channel_test";
    static char* argv[] = {name, nullptr};
    // Left to the end of the process: Qt tears its globals down in an order of its own.
    static auto* application = new QApplication(argc, argv);
    (void)application;
  }
  void SetUp() override { messenger_ = OrvantaMessengerCreate(); }
  void TearDown() override { OrvantaMessengerDestroy(messenger_); }

  MethodResult Call(const std::string& channel, const std::string& method,
                    const Json& arguments = nullptr) {
    MethodChannel caller(messenger_, channel);
    auto task = [&caller, &method, &arguments]() -> QCoro::Task<MethodResult> {
      co_return co_await caller.invokeMethod(method, arguments);
    };
    return QCoro::waitFor(task());
  }

  OrvantaMessenger* messenger_ = nullptr;
};

TEST_F(Channels, CarriesResultsAndErrorsToTheCaller) {
  MethodChannel(messenger_, "test")
      .setMethodCallHandler([](const MethodCall& call, const MethodChannel::Reply& reply) {
        if (call.method == "echo") return reply(MethodResult::success(call.arguments));
        if (call.method == "later") {
          return QTimer::singleShot(1, [reply] { reply(MethodResult::success("late")); });
        }
        if (call.method == "strict")
          return reply(MethodResult::success(call.arguments.at("needed")));
        reply(MethodResult::error("refused", "no such thing", {{"why", 1}}));
      });

  const MethodResult echo = Call("test", "echo", {{"b", 1}, {"a", {true, nullptr}}});
  ASSERT_FALSE(echo.isError());
  EXPECT_EQ(echo.value().dump(), R"({"b":1,"a":[true,null]})");

  EXPECT_EQ(Call("test", "later").value(), "late");

  const MethodResult refused = Call("test", "other");
  ASSERT_TRUE(refused.isError());
  EXPECT_EQ(refused.errorCode(), "refused");
  EXPECT_EQ(refused.errorMessage(), "no such thing");
  EXPECT_EQ(refused.errorDetails()["why"], 1);

  EXPECT_EQ(Call("test", "strict", Json::object()).errorCode(), "bad_arguments");
}

TEST_F(Channels, ACallNobodyAnswersIsAMissingPlugin) {
  const MethodResult result = Call("absent", "anything");
  EXPECT_EQ(result.errorCode(), "missing_plugin");
  EXPECT_EQ(result.errorMessage(), "No implementation found for method anything on channel absent");

  MethodChannel channel(messenger_, "removed");
  channel.setMethodCallHandler(
      [](const MethodCall&, const MethodChannel::Reply& reply) { reply(MethodResult::success()); });
  channel.setMethodCallHandler(nullptr);
  EXPECT_EQ(Call("removed", "anything").errorCode(), "missing_plugin");
}

TEST(MethodResultWire, UndecodableRepliesAreErrors) {
  for (const char* bytes : {"", "[1]", "{\"error\":{\"code\":1}}", "{\"neither\":0}"}) {
    EXPECT_EQ(MethodResult::decode(bytes).errorCode(), "bad_reply") << bytes;
  }
  EXPECT_EQ(MethodResult::decode(MethodResult::success(nullptr).encode()).isError(), false);
}

}  // namespace
}  // namespace orvanta::engine
