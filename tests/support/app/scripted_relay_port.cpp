#include "tests/support/app/scripted_relay_port.h"

#include <algorithm>
#include <utility>

#include "app/support/app_errors.h"

namespace orvanta::testing {

void ScriptedRelayPort::release() {
  gate_.release();
}

int ScriptedRelayPort::count(const QString& command) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                        [&](const Call& call) { return call.command == command; }));
}

QCoro::Task<app::Json> ScriptedRelayPort::sendCommand(QString command,
                                                      app::LinkedRemoteDevice device,
                                                      app::Json extra) {
  calls_.append({command, device, extra});
  Answer answer = defaults_.value(command);
  if (auto found = queued_.find(command); found != queued_.end() && !found->empty()) {
    answer = std::move(found->front());
    found->pop_front();
  }
  if (answer.held) co_await gate_;
  if (answer.error) throw app::StateError(*answer.error);
  if (answer.timeout) throw app::TimeoutError(QStringLiteral("No relay reply in time"));
  co_return answer.reply;
}

QCoro::Task<app::LinkedRemoteDevice> ScriptedRelayPort::claimWithCode(QString adminId, QString code,
                                                                      QString name) {
  claimed_.append({adminId, code, name});
  if (claims_.empty()) throw app::StateError(QStringLiteral("no scripted claim"));
  app::LinkedRemoteDevice pc = std::move(claims_.front());
  claims_.pop_front();
  co_return pc;
}

}  // namespace orvanta::testing
