#include "tests/support/app/scripted_service_port.h"

#include <utility>

#include "app/support/app_errors.h"

namespace orvanta::testing {

void ScriptedServicePort::release() {
  gate_.release();
}

int ScriptedServicePort::count(const QString& option) const {
  int n = 0;
  for (const Call& call : calls_) n += !call.options.isEmpty() && call.options.first() == option;
  return n;
}

ScriptedServicePort::Reply ScriptedServicePort::take(const QStringList& options) {
  const QString option = options.value(0);
  auto queued = queued_.find(option);
  if (queued != queued_.end() && !queued->empty()) {
    Reply reply = std::move(queued->front());
    queued->pop_front();
    return reply;
  }
  return defaults_.value(option, Reply{});
}

QCoro::Task<> ScriptedServicePort::waitIfHeld(const Reply& reply) {
  if (!reply.held) co_return;
  ++held_;
  co_await gate_;
  --held_;
}

QCoro::Task<QString> ScriptedServicePort::sendSecret(QStringList options, QString line) {
  calls_.append({options, line});
  const Reply reply = take(options);
  co_await waitIfHeld(reply);
  co_return reply.startFails || reply.timesOut ? QString() : reply.output.trimmed();
}

QCoro::Task<app::ServiceRun> ScriptedServicePort::runToCompletion(
    QStringList options, std::optional<std::chrono::milliseconds>) {
  calls_.append({options, std::nullopt});
  const Reply reply = take(options);
  co_await waitIfHeld(reply);
  if (reply.startFails) throw app::ProcessError(QStringLiteral("scripted start failure"));
  if (reply.timesOut) throw app::TimeoutError(QStringLiteral("scripted time-out"));
  co_return app::ServiceRun{reply.exitCode, reply.output};
}

bool ScriptedServicePort::startDetached(QStringList options) {
  calls_.append({options, std::nullopt});
  ++detachedStarts_;
  return detachedResult_;
}

QCoro::Task<bool> ScriptedServicePort::reportLocationResult(QString requestId, QString line) {
  const QStringList options{QStringLiteral("--location-result"), requestId};
  calls_.append({options, line});
  const Reply reply = take(options);
  co_await waitIfHeld(reply);
  co_return !reply.startFails && !reply.timesOut && reply.output.trimmed() == QStringLiteral("ok");
}

}  // namespace orvanta::testing
