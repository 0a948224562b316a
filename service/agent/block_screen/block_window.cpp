/*
 * Shows the block dialog in place of a blocked app and sends the entered PIN on to unlock it.
 * ShowBlockWindow records the window it minimises, its pid and the program name; the recheck and
 * the unlock button later use the program name in tab-separated requests through transact_, and a
 * favourable reply takes the dialog down. The dialog is made when needed and reused while it is
 * up; a null dialog_ means that no block is showing.
 */
#include "service/agent/block_screen/block_window.h"

#include <QStringDecoder>
#include <algorithm>

#include "platform/crypto/crypto.h"

namespace orvanta::service {
namespace {

// An invalid UTF-8 text gives an empty name.
QString FromUtf8Strict(const std::string& text) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // Storing the result as a QString runs the conversion, which must happen before hasError is
  // asked.
  QString result = decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  return decoder.hasError() ? QString() : result;
}

QString UnlockFailureText(const std::string& reply) {
  if (reply == "wrong_pin") return "Incorrect Parent PIN.";
  if (reply == "pin_wait") return "Too many attempts. Try again in 30 seconds.";
  if (reply == "pin_not_set") return "Set a Parent PIN in the Orvanta Nest app.";
  // An unlisted reply, an empty one included, gets this general text.
  return "Could not unlock the app. Try again.";
}

}  // namespace

QString BlockReasonText(const std::string& reason) {
  if (reason == "kill_switch") return "This app is locked until midnight on this PC.";
  if (reason == "bedtime") return "Bedtime is active. Essential apps are still available.";
  if (reason == "schedule") return "This app is outside its allowed hours.";
  if (reason == "daily_limit") return "Today's device screen time limit has been reached.";
  if (reason == "limit") return "Today's app limit has been reached. Access resets at midnight.";
  if (reason == "blocked") return "A parent blocked this app.";
  return {};
}

BlockWindow::BlockWindow(Transact transact, platform::ForegroundSource& foreground,
                         platform::WindowControl& windows, std::function<bool()> dark_theme)
    : transact_(std::move(transact)),
      foreground_(foreground),
      windows_(windows),
      dark_theme_(std::move(dark_theme)) {}

BlockWindow::~BlockWindow() {
  delete dialog_.data();
}

platform::WindowHandle BlockWindow::DialogWindow() const {
  return dialog_ ? static_cast<platform::WindowHandle>(dialog_->winId()) : 0;
}

void BlockWindow::ShowBlockWindow(platform::WindowHandle covered, const std::string& program,
                                  const std::string& description, const std::string& reason) {
  // If the user has already switched to another window, nothing is minimised or shown.
  if (covered == 0 || foreground_.ForegroundWindow() != covered) return;
  covered_ = covered;
  covered_pid_ = foreground_.ProcessOfWindow(covered);
  program_ = program;
  if (!dialog_) {
    // The theme is asked for only here, so a dialog that is already up keeps its colours.
    dialog_ = new BlockDialog(dark_theme_());
    // Back removes the dialog without restoring the covered app.
    QObject::connect(dialog_, &QDialog::rejected, dialog_, [this] { DestroyDialog(); });
    QObject::connect(dialog_->UnlockButton(), &QPushButton::clicked, dialog_,
                     [this] { UnlockFromBlockWindow(); });
  }
  windows_.Minimise(covered);

  const bool kill_switch = reason == "kill_switch";
  const QString name = FromUtf8Strict(description.empty() ? program : description);
  dialog_->Present(name + " is blocked", BlockReasonText(reason), kill_switch);
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
  windows_.Activate(DialogWindow());
  if (kill_switch) {
    dialog_->BackButton()->setFocus();
  } else {
    dialog_->PinField()->setFocus();
  }
}

void BlockWindow::RecheckBlockedApp() {
  if (!dialog_) return;
  // Any reply other than "allow" keeps the block in place.
  if (transact_("check\t" + program_) != "allow") return;
  // The foreground is compared before the dialog is destroyed; the app is brought back only if the
  // user is still at the block window.
  HideBlockWindow(foreground_.ForegroundWindow() == DialogWindow());
}

void BlockWindow::HideBlockWindow(bool restore) {
  DestroyDialog();
  if (restore) RestoreCovered();
}

void BlockWindow::UnlockFromBlockWindow() {
  if (!dialog_) return;
  QString pin = dialog_->PinField()->text().left(12);
  dialog_->PinField()->clear();
  QByteArray pin_bytes = pin.toUtf8();
  std::string request =
      "unlock\t" + program_ + "\t" + std::string(pin_bytes.constData(), pin_bytes.size());
  // The PIN's local copies are overwritten as soon as the request holds it, and the request itself
  // after the reply.
  std::fill(pin.begin(), pin.end(), QChar(0));
  platform::Wipe(pin_bytes.data(), static_cast<std::size_t>(pin_bytes.size()));
  const std::string reply = transact_(request);
  platform::Wipe(request);
  if (!dialog_) return;
  if (reply == "ok") {
    HideBlockWindow(true);
    return;
  }
  dialog_->ShowMessage(UnlockFailureText(reply));
  dialog_->PinField()->setFocus();
}

void BlockWindow::DestroyDialog() {
  if (!dialog_) return;
  // dialog_ is cleared before hiding, so a nested call finds no dialog and returns at once.
  BlockDialog* dialog = dialog_;
  dialog_ = nullptr;
  dialog->hide();
  // Its own signal may be running: delete it once control is back in the event loop.
  dialog->deleteLater();
}

void BlockWindow::RestoreCovered() {
  if (covered_ == 0 || !covered_pid_) return;
  // A window handle can be reused after its app closes, so the window must still belong to the
  // recorded pid.
  std::optional<pid_t> owner = foreground_.ProcessOfWindow(covered_);
  if (owner && *owner == *covered_pid_) windows_.Activate(covered_);
}

}  // namespace orvanta::service
