#include "app/family/dashboard/lock/child_login_dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/dialog_parts.h"
#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/secret_field.h"
#include "app/family/dashboard/lock/child_login_pin.h"

namespace orvanta::app {
namespace {

constexpr int kDialogWidth = 380;

QDialog* notSetDialog(QWidget* parent) {
  auto* dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("childPinNotSetDialog"));
  dialog->setWindowTitle(QStringLiteral("Child Login PIN Not Set"));
  dialog->setFixedWidth(kDialogWidth);
  auto* column = new QVBoxLayout(dialog);
  column->addWidget(dialogHeading(dialog->windowTitle(), dialog));
  column->addWidget(mutedText(
      QStringLiteral("Please ask a parent to unlock the Parent Dashboard and set a Child Login "
                     "PIN in Windows device controls first."),
      dialog));
  auto* buttons = new QDialogButtonBox(dialog);
  addDialogButton(buttons, QStringLiteral("OK"), QDialogButtonBox::AcceptRole, "okButton");
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  column->addWidget(buttons);
  return dialog;
}

}  // namespace

ChildLoginPinDialog::ChildLoginPinDialog(QString stored, QWidget* parent)
    : QDialog(parent), stored_(std::move(stored)) {
  setObjectName(QStringLiteral("childLoginPinDialog"));
  setWindowTitle(QStringLiteral("Child Login PIN"));
  setFixedWidth(kDialogWidth);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(8);
  column->addWidget(dialogHeading(windowTitle(), this));
  column->addWidget(mutedText(
      QStringLiteral("Enter your Child Login PIN to view your activity & chat with family."),
      this));
  const QString caption = QStringLiteral("Child Login PIN");
  field_ = addLabelledField(column, newPinField("childLoginPinField", caption, this), caption);
  error_ = newErrorLine("childLoginPinError", this);
  column->addWidget(error_);

  auto* buttons = new QDialogButtonBox(this);
  addDialogButton(buttons, QStringLiteral("Cancel"), QDialogButtonBox::RejectRole, "cancelButton");
  QPushButton* unlockButton = addDialogButton(buttons, QStringLiteral("Unlock"),
                                              QDialogButtonBox::AcceptRole, "unlockButton");
  unlockButton->setDefault(true);
  column->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { unlock(); });
}

void ChildLoginPinDialog::unlock() {
  if (checking_) return;
  checking_ = true;
  QCoro::connect(ChildLoginPin::check(stored_, field_->text()), this, [this](bool match) {
    checking_ = false;
    if (match) {
      accept();
      return;
    }
    showErrorLine(error_, QStringLiteral("Incorrect Child Login PIN"));
  });
}

QCoro::Task<bool> askChildLogin(QWidget* parent, std::optional<QString> stored) {
  if (!stored) {
    auto shown = Dialogs::run(notSetDialog(parent));
    co_await shown;
    co_return false;
  }
  auto asked = Dialogs::run(new ChildLoginPinDialog(*stored, parent));
  const int result = co_await asked;
  co_return result == QDialog::Accepted;
}

}  // namespace orvanta::app
