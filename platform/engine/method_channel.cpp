#include "platform/engine/method_channel.h"

#include <exception>

namespace orvanta::engine {

MethodResult MethodResult::success(Json value) {
  MethodResult result;
  result.value_ = std::move(value);
  return result;
}

MethodResult MethodResult::error(std::string code, std::string message, Json details) {
  MethodResult result;
  result.error_ = true;
  result.code_ = std::move(code);
  result.message_ = std::move(message);
  result.details_ = std::move(details);
  return result;
}

std::string MethodResult::encode() const {
  if (!error_) return Json{{"ok", value_}}.dump();
  return Json{{"error", {{"code", code_}, {"message", message_}, {"details", details_}}}}.dump();
}

MethodResult MethodResult::decode(const std::string& bytes) {
  Json reply = Json::parse(bytes, nullptr, false);
  if (reply.is_object() && reply.contains("ok")) return success(reply["ok"]);
  if (reply.is_object() && reply.contains("error") && reply["error"].is_object()) {
    const Json& error = reply["error"];
    if (error.value("code", Json()).is_string() && error.value("message", Json()).is_string()) {
      return MethodResult::error(error["code"], error["message"], error.value("details", Json()));
    }
  }
  return MethodResult::error("bad_reply", "The reply could not be decoded");
}

namespace {

using Handler = MethodChannel::Handler;

void Respond(OrvantaMessenger* messenger, OrvantaMessageResponseHandle* response,
             const MethodResult& result) {
  std::string bytes = result.encode();
  OrvantaMessengerSendResponse(messenger, response, reinterpret_cast<const uint8_t*>(bytes.data()),
                               bytes.size());
}

void HandleMessage(OrvantaMessenger* messenger, const char*, const uint8_t* message,
                   size_t message_size, OrvantaMessageResponseHandle* response, void* user_data) {
  const Handler& handler = *static_cast<Handler*>(user_data);
  Json envelope = Json::parse(message, message + message_size, nullptr, false);
  if (!envelope.is_object() || !envelope.value("method", Json()).is_string()) {
    Respond(messenger, response, MethodResult::error("bad_call", "The call could not be decoded"));
    return;
  }
  MethodCall call{envelope["method"], envelope.value("args", Json())};
  auto answered = std::make_shared<bool>(false);
  auto reply = [messenger, response, answered](MethodResult result) {
    if (*answered) return;
    *answered = true;
    Respond(messenger, response, result);
  };
  try {
    handler(call, reply);
  } catch (const std::exception& failure) {
    reply(MethodResult::error("bad_arguments", failure.what()));
  }
}

struct PendingReply {
  std::string channel;
  std::string method;
  MethodChannel::Reply onResult;
};

void DeliverReply(const uint8_t* reply, size_t reply_size, void* user_data) {
  std::unique_ptr<PendingReply> pending(static_cast<PendingReply*>(user_data));
  if (reply_size == 0) {
    pending->onResult(MethodResult::error("missing_plugin", "No implementation found for method " +
                                                                pending->method + " on channel " +
                                                                pending->channel));
    return;
  }
  pending->onResult(
      MethodResult::decode(std::string(reinterpret_cast<const char*>(reply), reply_size)));
}

void Send(OrvantaMessenger* messenger, const std::string& channel, const std::string& method,
          const Json& arguments, MethodChannel::Reply onResult) {
  std::string bytes = Json{{"method", method}, {"args", arguments}}.dump();
  auto* pending = new PendingReply{channel, method, std::move(onResult)};
  OrvantaMessengerSend(messenger, channel.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()),
                       bytes.size(), DeliverReply, pending);
}

}  // namespace

MethodChannel::MethodChannel(OrvantaMessenger* messenger, std::string name)
    : messenger_(messenger), name_(std::move(name)) {}

void MethodChannel::setMethodCallHandler(Handler handler) const {
  if (!handler) {
    OrvantaMessengerSetHandler(messenger_, name_.c_str(), nullptr, nullptr, nullptr);
    return;
  }
  OrvantaMessengerSetHandler(messenger_, name_.c_str(), HandleMessage,
                             new Handler(std::move(handler)),
                             [](void* data) { delete static_cast<Handler*>(data); });
}

void MethodChannel::invokeMethod(const std::string& method, const Json& arguments,
                                 Reply onResult) const {
  Send(messenger_, name_, method, arguments, std::move(onResult));
}

MethodChannel::InvokeAwaiter::InvokeAwaiter(const MethodChannel& channel, std::string method,
                                            Json arguments)
    : messenger_(channel.messenger_),
      channel_(channel.name_),
      method_(std::move(method)),
      arguments_(std::move(arguments)) {}

void MethodChannel::InvokeAwaiter::await_suspend(std::coroutine_handle<> caller) {
  // The reply is always queued, so the caller is suspended before it resumes.
  Send(messenger_, channel_, method_, arguments_, [state = state_, caller](MethodResult result) {
    state->result = std::move(result);
    caller.resume();
  });
}

}  // namespace orvanta::engine
