// The C++ face of the engine's channels: method calls with JSON arguments and results.
//
// Values are nlohmann::ordered_json. A call answers with a MethodResult: a value, or an error
// with a code, a message and optional details. Typical app code (QCoro):
//
//   orvanta::engine::MethodChannel channel(OrvantaEngineViewGetMessenger(view), "geolocation");
//   MethodResult result = co_await channel.invokeMethod("getCurrentPosition", {{"timeLimitMs",
//   24000}}); if (result.isError()) throw ... result.errorCode() ... result.errorMessage();
//
// invokeMethod is awaitable from any C++20 coroutine that accepts plain awaiters (QCoro::Task
// does). Results always arrive on a later turn of the event loop, never inside the call.
// Error codes of the channel itself: "missing_plugin" (nobody answers the channel),
// "bad_call" and "bad_reply" (undecodable messages), "bad_arguments" (a handler threw).
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine/engine.h"

namespace orvanta::engine {

using Json = nlohmann::ordered_json;

class MethodResult {
 public:
  static MethodResult success(Json value = nullptr);
  static MethodResult error(std::string code, std::string message, Json details = nullptr);

  bool isError() const { return error_; }
  const Json& value() const { return value_; }
  const std::string& errorCode() const { return code_; }
  const std::string& errorMessage() const { return message_; }
  const Json& errorDetails() const { return details_; }

  // Wire form: {"ok": value} or {"error": {"code", "message", "details"}}.
  std::string encode() const;
  static MethodResult decode(const std::string& bytes);

 private:
  bool error_ = false;
  Json value_;
  std::string code_;
  std::string message_;
  Json details_;
};

struct MethodCall {
  std::string method;
  Json arguments;
};

class MethodChannel {
 public:
  using Reply = std::function<void(MethodResult)>;
  // Must call reply exactly once, now or later.
  using Handler = std::function<void(const MethodCall& call, Reply reply)>;

  MethodChannel(OrvantaMessenger* messenger, std::string name);

  const std::string& name() const { return name_; }

  // Replaces the channel's handler on the messenger; an empty handler removes it.
  void setMethodCallHandler(Handler handler) const;

  void invokeMethod(const std::string& method, const Json& arguments, Reply onResult) const;

  class InvokeAwaiter {
   public:
    InvokeAwaiter(const MethodChannel& channel, std::string method, Json arguments);
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> caller);
    MethodResult await_resume() { return std::move(*state_->result); }

   private:
    struct State {
      std::optional<MethodResult> result;
    };
    OrvantaMessenger* messenger_;
    std::string channel_;
    std::string method_;
    Json arguments_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
  };

  [[nodiscard]] InvokeAwaiter invokeMethod(const std::string& method,
                                           const Json& arguments = nullptr) const {
    return InvokeAwaiter(*this, method, arguments);
  }

 private:
  OrvantaMessenger* messenger_;
  std::string name_;
};

}  // namespace orvanta::engine
