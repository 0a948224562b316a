#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QTimer>
#include <deque>
#include <memory>
#include <optional>

#include "app/family/dashboard/ports/relay_port.h"

namespace orvanta::testing {

// A relay port that answers each command from a script and records what was sent. An answer
// with an error raises it as a state error, as the relay client does for a refused command; a
// held answer waits until the test releases it.
class ScriptedRelayPort : public app::RelayPort {
 public:
  struct Answer {
    app::Json reply = app::Json::object();
    std::optional<QString> error;
    bool held = false;  // waits for release()
  };
  struct Sent {
    QString command;
    QString deviceId;
    app::Json extra;
  };
  struct Claim {
    QString adminId;
    QString code;
    QString name;
  };

  // The next `command` gets `answer`, later ones the next queued; unscripted ones get `{}`.
  void queue(const QString& command, Answer answer) {
    answers_[command].push_back(std::move(answer));
  }
  // The next claim links `pc` (or raises `error`).
  void queueClaim(app::LinkedRemoteDevice pc) { claims_.push_back({std::move(pc), {}}); }
  void queueClaimError(QString error) { claims_.push_back({{}, std::move(error)}); }
  // Lets every held answer go on (on the next turn of the event loop).
  void release();

  const QList<Sent>& sent() const { return sent_; }
  const QList<Claim>& claimed() const { return claimed_; }
  int count(const QString& command) const;
  bool holding() const { return held_ > 0; }

  QCoro::Task<app::Json> sendCommand(QString command, app::LinkedRemoteDevice device,
                                     app::Json extra) override;
  QCoro::Task<app::LinkedRemoteDevice> claimWithCode(QString adminId, QString code,
                                                     QString name) override;

 private:
  struct ClaimAnswer {
    app::LinkedRemoteDevice pc;
    std::optional<QString> error;
  };
  QCoro::Task<> waitIfHeld(bool held);

  QHash<QString, std::deque<Answer>> answers_;
  std::deque<ClaimAnswer> claims_;
  QList<Sent> sent_;
  QList<Claim> claimed_;
  int held_ = 0;
  std::shared_ptr<QTimer> gate_ = std::make_shared<QTimer>();
};

}  // namespace orvanta::testing
