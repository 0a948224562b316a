#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace orvanta::app {

class DashboardController;
class LockPanel;

// What the lock screen does: unlocking with the Parent PIN, the first Parent PIN setup or the
// account's enrollment, the child view behind the Child Login PIN, locking again, and the one
// pairing offer after the first unlock of a run. It answers the panel's signals and keeps the
// panel showing the dashboard's state; it lives as long as the panel.
class LockScreenController : public QObject {
  Q_OBJECT

 public:
  LockScreenController(DashboardController& dashboard, LockPanel& panel);

  // The Parent PIN as typed goes to the service; a session opens the Overview, then the
  // pairing offer.
  QCoro::Task<> unlockDashboard();
  QCoro::Task<> setInitialParentPin();
  QCoro::Task<> openChildLoginOrChat();
  // Drops the session at once (and the usage lists with it), then tells the service.
  void lockDashboard();
  // After an unlock, at most once per run: the pairing dialog when no parent is linked yet.
  QCoro::Task<> offerPairing();

 private:
  // Hands a task to the event loop; its end is of no interest here.
  void start(QCoro::Task<> task);

  QPointer<DashboardController> dashboard_;
  QPointer<LockPanel> panel_;
};

}  // namespace orvanta::app
