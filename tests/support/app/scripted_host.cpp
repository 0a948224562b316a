#include "tests/support/app/scripted_host.h"

#include "app/support/host_channel.h"

namespace orvanta::testing {

ScriptedHost::ScriptedHost() : messenger_(OrvantaMessengerCreate()) {
  app::HostChannel::useMessenger(messenger_);
}

ScriptedHost::~ScriptedHost() {
  app::HostChannel::useMessenger(nullptr);
  OrvantaMessengerDestroy(messenger_);
}

void ScriptedHost::answer(const QString& channel, const QString& method, const app::Json& value) {
  script_.insert({channel, method}, engine::MethodResult::success(value));
  listen(channel);
}

void ScriptedHost::fail(const QString& channel, const QString& method, const QString& code,
                        const QString& message) {
  script_.insert({channel, method},
                 engine::MethodResult::error(code.toStdString(), message.toStdString()));
  listen(channel);
}

void ScriptedHost::answerIdleAppBlocker() {
  const QString native = QLatin1String(app::HostChannel::kFlashlight);
  answer(native, QStringLiteral("startAppBlockerService"), nullptr);
  answer(native, QStringLiteral("syncAppSuspension"), nullptr);
}

void ScriptedHost::listen(const QString& channel) {
  if (listening_.contains(channel)) return;
  listening_.append(channel);
  engine::MethodChannel(messenger_, channel.toStdString())
      .setMethodCallHandler([this, channel](const engine::MethodCall& call,
                                            const engine::MethodChannel::Reply& reply) {
        const QString method = QString::fromStdString(call.method);
        calls_.append({channel, method, call.arguments});
        const auto it = script_.constFind({channel, method});
        if (it == script_.constEnd())
          return reply(engine::MethodResult::error("missing_plugin", "not implemented"));
        reply(*it);
      });
}

}  // namespace orvanta::testing
