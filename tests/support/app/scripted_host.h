#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include "app/support/json.h"
#include "platform/engine/method_channel.h"

namespace orvanta::testing {

// A native side for the phone host channels: a real engine messenger, installed as the app's,
// whose channels answer each scripted method and record every call. A method nobody scripted
// answers as not implemented, a channel nobody scripted is not there at all.
class ScriptedHost {
 public:
  struct Call {
    QString channel;
    QString method;
    app::Json arguments;
  };

  ScriptedHost();
  ~ScriptedHost();
  ScriptedHost(const ScriptedHost&) = delete;
  ScriptedHost& operator=(const ScriptedHost&) = delete;

  void answer(const QString& channel, const QString& method, const app::Json& value);
  void fail(const QString& channel, const QString& method, const QString& code,
            const QString& message);
  // The app blocker of a child phone that has nothing to report: its start and its suspension
  // sync answer with nothing.
  void answerIdleAppBlocker();

  const QList<Call>& calls() const { return calls_; }
  // For the parts that take a messenger of their own.
  OrvantaMessenger* messenger() const { return messenger_; }

 private:
  void listen(const QString& channel);

  OrvantaMessenger* messenger_;
  QMap<QPair<QString, QString>, engine::MethodResult> script_;
  QStringList listening_;
  QList<Call> calls_;
};

}  // namespace orvanta::testing
