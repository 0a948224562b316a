#include "tests/app/remote_pc/scripted_relay.h"

#include "app/support/app_errors.h"

namespace orvanta::testing {

void ScriptedRelay::release() {
  for (const auto& gate : std::exchange(gates_, {})) gate.complete(true);
}

int ScriptedRelay::count(const QString& command) const {
  return static_cast<int>(callsOf(command).size());
}

QList<ScriptedRelay::Call> ScriptedRelay::callsOf(const QString& command) const {
  QList<Call> found;
  for (const Call& call : calls_) {
    if (call.command == command) found.append(call);
  }
  return found;
}

QCoro::Task<app::Json> ScriptedRelay::sendCommand(QString command, app::LinkedRemoteDevice device,
                                                  app::Json extra) {
  calls_.append({command, device, extra});
  Answer answer = defaults_.value(command);
  if (auto found = queued_.find(command); found != queued_.end() && !found->empty()) {
    answer = std::move(found->front());
    found->pop_front();
  }
  if (answer.held) {
    app::Completion<bool> gate;
    gates_.append(gate);
    co_await gate;
  }
  if (answer.stateError) throw app::StateError(*answer.stateError);
  if (answer.timeout) throw app::TimeoutError(QStringLiteral("No relay reply in time"));
  co_return answer.reply;
}

QCoro::Task<app::LinkedRemoteDevice> ScriptedRelay::claimWithCode(QString, QString, QString) {
  throw app::StateError(QStringLiteral("not scripted"));
  co_return app::LinkedRemoteDevice{};
}

}  // namespace orvanta::testing
