#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <deque>
#include <optional>

#include "app/family/dashboard/ports/relay_port.h"
#include "app/support/completion.h"

namespace orvanta::testing {

// A relay port that answers each command from a script and records every call. A held answer
// waits until the test releases it.
class ScriptedRelay : public app::RelayPort {
 public:
  struct Answer {
    app::Json reply = app::Json{{"ok", true}};
    std::optional<QString> stateError;  // fails with this StateError message
    bool timeout = false;               // fails with a TimeoutError
    bool held = false;

    static Answer of(app::Json reply) { return {std::move(reply), std::nullopt, false, false}; }
    static Answer failure(const char* message) {
      return {app::Json(), QString::fromUtf8(message), false, false};
    }
    static Answer timedOut() { return {app::Json(), std::nullopt, true, false}; }
    Answer heldUntilRelease() && {
      held = true;
      return std::move(*this);
    }
  };
  struct Call {
    QString command;
    app::LinkedRemoteDevice device;
    app::Json extra;
  };

  // The next call of `command` gets `answer`; later ones the one after, then the default.
  void queue(const QString& command, Answer answer) {
    queued_[command].push_back(std::move(answer));
  }
  void setDefault(const QString& command, Answer answer) { defaults_[command] = std::move(answer); }
  // Lets every held call go on (from the event loop).
  void release();
  bool holding() const { return !gates_.isEmpty(); }

  const QList<Call>& calls() const { return calls_; }
  int count(const QString& command) const;
  QList<Call> callsOf(const QString& command) const;

  QCoro::Task<app::Json> sendCommand(QString command, app::LinkedRemoteDevice device,
                                     app::Json extra) override;
  QCoro::Task<app::LinkedRemoteDevice> claimWithCode(QString adminId, QString code,
                                                     QString name) override;

 private:
  QHash<QString, std::deque<Answer>> queued_;
  QHash<QString, Answer> defaults_;
  QList<Call> calls_;
  QList<app::Completion<bool>> gates_;
};

}  // namespace orvanta::testing
