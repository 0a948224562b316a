#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>

#include "app/family/remote/phone/phone_view_fields.h"
#include "app/family/remote/phone/phone_view_ports.h"
#include "app/support/app_timers.h"

namespace orvanta::app {

// Keeps watch for fall and SOS alerts of every linked phone while the dashboard runs, on a relay
// connection of its own, so that none is lost while its phone is not shown: such an alert is
// kept with that phone's snapshot and the phone is marked until its view is opened. An alert of
// the phone on screen goes to its view. Reconnects 10 s after a failure or a loss.
class PhoneAlertWatcher : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kReadyLimit{10000};
  static constexpr std::chrono::milliseconds kReconnectDelay{10000};

  // The ports must outlive the watcher.
  explicit PhoneAlertWatcher(PhoneViewPorts ports, QObject* parent = nullptr);
  ~PhoneAlertWatcher() override;

  // Watches these phones: marks those whose snapshots hold waiting alerts, and registers as
  // their parent (connecting first when needed).
  QCoro::Task<> watch(QStringList tokens);
  // The phone whose view is on screen ("" for none); showing a phone clears its mark.
  void setShownPhone(const QString& token);
  // The sidebar's mark: an alert of this phone waits to be seen.
  bool hasUnseenAlert(const QString& token) const { return unseen_.contains(token); }
  bool isConnected() const { return connected_; }

 signals:
  void changed();
  void alertForShownPhone(const QString& token, const PhoneAlert& alert);

 private:
  QCoro::Task<> connectOnce();
  void registerPhones(const QStringList& tokens);
  void onFrame(const QString& text);
  void connectionFailed();
  void dropChannel();

  PhoneViewPorts ports_;
  QStringList tokens_;
  QString shown_;
  QSet<QString> unseen_;
  QString adminId_;
  QPointer<PhoneRelayChannel> channel_;
  bool connected_ = false;
  std::unique_ptr<AppTimer> reconnectTimer_;
};

}  // namespace orvanta::app
