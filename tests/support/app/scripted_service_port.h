#pragma once

#include <QHash>
#include <QList>
#include <deque>
#include <optional>

#include "app/family/dashboard/ports/service_port.h"
#include "tests/support/app/release_gate.h"

namespace orvanta::testing {

// A service port that answers each request by its first option from a script and records
// every request. A held reply waits until the test releases it.
class ScriptedServicePort : public app::ServicePort {
 public:
  struct Reply {
    QString output;
    int exitCode = 0;
    bool startFails = false;  // runToCompletion: ProcessError; sendSecret: ""
    bool timesOut = false;    // runToCompletion: TimeoutError; sendSecret: ""
    bool held = false;        // waits for release()

    static Reply heldUntilRelease(QString output) {
      return {std::move(output), 0, false, false, true};
    }
    static Reply startFailure() { return {QString(), 0, true, false, false}; }
    static Reply timeout() { return {QString(), 0, false, true, false}; }
  };
  struct Call {
    QStringList options;
    std::optional<QString> line;
  };

  // The next request with `option` gets `reply`; later ones the one after, then the default.
  void queue(const QString& option, Reply reply) { queued_[option].push_back(std::move(reply)); }
  void setDefault(const QString& option, Reply reply) { defaults_[option] = std::move(reply); }
  // Lets every held request go on (on the next turn of the event loop).
  void release();

  const QList<Call>& calls() const { return calls_; }
  // The requests made with `option` first.
  int count(const QString& option) const;
  int detachedStarts() const { return detachedStarts_; }
  void setDetachedResult(bool started) { detachedResult_ = started; }
  bool holding() const { return held_ > 0; }

  QCoro::Task<QString> sendSecret(QStringList options, QString line) override;
  QCoro::Task<app::ServiceRun> runToCompletion(
      QStringList options, std::optional<std::chrono::milliseconds> limit) override;
  bool startDetached(QStringList options) override;
  QCoro::Task<bool> reportLocationResult(QString requestId, QString line) override;

 private:
  Reply take(const QStringList& options);
  QCoro::Task<> waitIfHeld(const Reply& reply);

  QHash<QString, std::deque<Reply>> queued_;
  QHash<QString, Reply> defaults_;
  QList<Call> calls_;
  int detachedStarts_ = 0;
  bool detachedResult_ = true;
  int held_ = 0;
  ReleaseGate gate_;
};

}  // namespace orvanta::testing
