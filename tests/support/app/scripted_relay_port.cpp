#include "tests/support/app/scripted_relay_port.h"

#include <QCoroSignal>

#include "app/support/app_errors.h"

namespace orvanta::testing {

void ScriptedRelayPort::release() {
  gate_->setSingleShot(true);
  gate_->start(0);
}

int ScriptedRelayPort::count(const QString& command) const {
  int n = 0;
  for (const Sent& one : sent_) n += one.command == command;
  return n;
}

QCoro::Task<> ScriptedRelayPort::waitIfHeld(bool held) {
  if (!held) co_return;
  ++held_;
  std::shared_ptr<QTimer> gate = gate_;
  co_await qCoro(gate.get(), &QTimer::timeout);
  --held_;
}

QCoro::Task<app::Json> ScriptedRelayPort::sendCommand(QString command,
                                                      app::LinkedRemoteDevice device,
                                                      app::Json extra) {
  sent_.append({command, device.deviceId, extra});
  Answer answer;
  auto queued = answers_.find(command);
  if (queued != answers_.end() && !queued->empty()) {
    answer = std::move(queued->front());
    queued->pop_front();
  }
  co_await waitIfHeld(answer.held);
  if (answer.error) throw app::StateError(*answer.error);
  co_return answer.reply;
}

QCoro::Task<app::LinkedRemoteDevice> ScriptedRelayPort::claimWithCode(QString adminId, QString code,
                                                                      QString name) {
  claimed_.append({adminId, code, name});
  if (claims_.empty()) throw app::StateError(QStringLiteral("no scripted claim"));
  ClaimAnswer answer = std::move(claims_.front());
  claims_.pop_front();
  if (answer.error) throw app::StateError(*answer.error);
  co_return answer.pc;
}

}  // namespace orvanta::testing
