/*
 * Asks for a new PIN twice, checks it and hands the trimmed text back to a waiting coroutine.
 * Typing in the first field keeps candidate_ current; the save button runs both checks on it,
 * shows their messages and accepts the dialog when both pass. pickRemoteParentPin therefore
 * returns either a PIN that passed the checks or nothing, and what is then done with the PIN is up
 * to its caller.
 */
#include "app/family/remote/pin/remote_parent_pin_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/dialog_parts.h"
#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/secret_field.h"

namespace orvanta::app {

RemoteParentPinDialog::RemoteParentPinDialog(const QString& deviceName, bool digitsOnly,
                                             QWidget* parent)
    : QDialog(parent), digitsOnly_(digitsOnly) {
  setObjectName(QStringLiteral("remoteParentPinDialog"));
  setWindowTitle(QStringLiteral("Change Parent PIN for ") + deviceName);
  auto* content = new QWidget;
  QVBoxLayout* column = newDialogColumn(content, windowTitle(), 8);
  const auto field = [&](const char* name, const QString& caption) {
    QLineEdit* edit = newPinField(name, caption, content);
    // The hint only guides input methods such as on-screen keyboards. Letters can still be typed
    // or pasted, so pinRefusal has to test for digits itself.
    if (digitsOnly) edit->setInputMethodHints(edit->inputMethodHints() | Qt::ImhDigitsOnly);
    return addLabelledField(column, edit, caption);
  };
  pinField_ = field("newPinField", QStringLiteral("New Parent PIN"));
  column->addWidget(mutedText(
      digitsOnly ? QStringLiteral("6–12 digits") : QStringLiteral("4–20 characters"), content));
  pinError_ = newErrorLine("newPinError", content);
  column->addWidget(pinError_);
  confirmField_ = field("confirmPinField", QStringLiteral("Confirm Parent PIN"));
  confirmError_ = newErrorLine("confirmPinError", content);
  column->addWidget(confirmError_);
  // Trimming here gives the checks and pin() the same text: " 123456 " is kept as "123456". While
  // the field is untouched candidate_ stays empty, which pinRefusal refuses.
  connect(pinField_, &QLineEdit::textChanged, this,
          [this](const QString& text) { candidate_ = text.trimmed(); });

  QPushButton* cancel = actionButton(QStringLiteral("Cancel"), "cancelButton", "text", this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  QPushButton* save = actionButton(QStringLiteral("Save PIN"), "savePinButton", "", this);
  save->setDefault(true);
  connect(save, &QPushButton::clicked, this, &RemoteParentPinDialog::save);
  layOutDialog(this, 360, content, {cancel, save});
  // The zero timer sets the focus on the next pass of the event loop, after the constructor has
  // returned. With the field as context, the call is dropped if the field is destroyed first.
  QTimer::singleShot(0, pinField_, [field = pinField_] { field->setFocus(); });
}

std::optional<QString> RemoteParentPinDialog::pinRefusal(const QString& candidate,
                                                         bool digitsOnly) {
  if (digitsOnly) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{6,12}$"));
    if (digits.match(candidate).hasMatch()) return std::nullopt;
    return QStringLiteral("Enter 6–12 digits.");
  }
  // Counts code points, not UTF-16 units. Four emoji outside the BMP count as 4 here, while
  // candidate.size() would give 8.
  const auto characters = candidate.toUcs4().size();
  if (characters >= 4 && characters <= 20) return std::nullopt;
  return QStringLiteral("Enter 4–20 characters.");
}

std::optional<QString> RemoteParentPinDialog::confirmationRefusal(const QString& candidate,
                                                                  const QString& confirmation) {
  // The candidate arrives trimmed, so only the confirmation is trimmed here. Two empty fields
  // match; pinRefusal is what stops an empty PIN.
  if (confirmation.trimmed() == candidate) return std::nullopt;
  return QStringLiteral("The PINs must match.");
}

void RemoteParentPinDialog::save() {
  // Both checks run before anything is shown, so the parent can see both messages after one click.
  // A check that passed sends an empty text in place of its earlier message.
  const auto pinError = pinRefusal(candidate_, digitsOnly_);
  const auto confirmError = confirmationRefusal(candidate_, confirmField_->text());
  showErrorLine(pinError_, pinError.value_or(QString()));
  showErrorLine(confirmError_, confirmError.value_or(QString()));
  fitDialogContent(this);
  if (!pinError && !confirmError) accept();
}

QCoro::Task<std::optional<QString>> pickRemoteParentPin(QWidget* context, QString deviceName,
                                                        bool digitsOnly) {
  // The dialog can be destroyed while this coroutine is suspended, for example together with its
  // parent. The QPointer then turns null, and the result is none instead of a read from a dead
  // object.
  QPointer<RemoteParentPinDialog> dialog =
      new RemoteParentPinDialog(deviceName, digitsOnly, context);
  const int result = co_await Dialogs::run(dialog);
  if (result != QDialog::Accepted || !dialog) co_return std::nullopt;
  co_return dialog->pin();
}

}  // namespace orvanta::app
