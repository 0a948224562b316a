#pragma once

#include <QCoroTask>
#include <QDialog>
#include <chrono>
#include <memory>

#include "app/family/dashboard/linking/pairing_dialog_state.h"
#include "app/support/app_timers.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvanta::app {

class CopyBox;
class DashboardController;

// The pairing dialog (`_WindowsPairingDialog`): polls the pairing state every 2 s while open and
// shows the invitation as text and as a QR code; "Link Android parent" or, in the device-code
// mode, "Device code" with the texts a parent copies. A secret it put on the clipboard is taken
// off again when the dialog closes, unless something else was copied since.
class PairingDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kPollInterval{2000};

  PairingDialog(PairingDialogState::PairingOperation pairing, bool deviceCodeMode,
                QWidget* parent = nullptr, const platform::Clock& clock = platform::CurrentClock());

  PairingDialogState& pairingState() { return state_; }

  void done(int result) override;

 private:
  void present();
  void poll(bool generate);
  void copy(const QString& text, const QString& message);

  PairingDialogState state_;
  std::unique_ptr<AppTimer> pollTimer_;
  QString copied_;
  QLabel* title_;
  QLabel* status_;
  QWidget* download_;
  CopyBox* deviceIdBox_;
  CopyBox* deviceCodeBox_;
  CopyBox* pairingJsonBox_;
  QLabel* qr_;
  QString qrText_;
  QPushButton* regenerate_;
};

// `_openPairing` (deviceCodeMode false) and `_openDeviceCode` (true): the dialog over `parent`,
// asking the dashboard's `_pairing` with its session token of the moment; ends when it closes.
QCoro::Task<> openPairingDialog(QWidget* parent, DashboardController& dashboard,
                                bool deviceCodeMode);

}  // namespace orvanta::app
