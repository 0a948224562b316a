#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <deque>
#include <optional>

#include "app/family/dashboard/ports/relay_port.h"
#include "tests/support/app/release_gate.h"

namespace orvanta::testing {

// A relay port that answers each command from a script and records every call and claim. An
// answer with an error raises it as a state error, as the relay client does for a refused
// command; a held answer waits until the test releases it.
class ScriptedRelayPort : public app::RelayPort {
 public:
  struct Answer {
    app::Json reply = app::Json{{"ok", true}};  // the PC confirms
    std::optional<QString> error;               // fails with this StateError message
    bool timeout = false;                       // fails with a TimeoutError
    bool held = false;                          // waits for release()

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
  struct Claim {
    QString adminId;
    QString code;
    QString name;
  };

  // The next call of `command` gets `answer`; later ones the one after, then the command's
  // default, else the default Answer.
  void queue(const QString& command, Answer answer) {
    queued_[command].push_back(std::move(answer));
  }
  void setDefault(const QString& command, Answer answer) { defaults_[command] = std::move(answer); }
  // The next claim links `pc`; a claim with none queued fails.
  void queueClaim(app::LinkedRemoteDevice pc) { claims_.push_back(std::move(pc)); }
  // Lets every held call go on (from the event loop).
  void release();

  const QList<Call>& calls() const { return calls_; }
  int count(const QString& command) const;
  const QList<Claim>& claimed() const { return claimed_; }

  QCoro::Task<app::Json> sendCommand(QString command, app::LinkedRemoteDevice device,
                                     app::Json extra) override;
  QCoro::Task<app::LinkedRemoteDevice> claimWithCode(QString adminId, QString code,
                                                     QString name) override;

 private:
  QHash<QString, std::deque<Answer>> queued_;
  QHash<QString, Answer> defaults_;
  std::deque<app::LinkedRemoteDevice> claims_;
  QList<Call> calls_;
  QList<Claim> claimed_;
  ReleaseGate gate_;
};

}  // namespace orvanta::testing
