#include "app/family/dashboard/child_pin_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvanta::app {

ChildPinDialog::ChildPinDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("childPinDialog");
  setWindowTitle("Set Child Login PIN");
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(
      "Create a 4–20 character Child Login PIN (must be different from Parent PIN).", this);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* label = new QLabel("Child Login PIN", this);
  layout->addWidget(label);
  field_ = new QLineEdit(this);
  field_->setObjectName("childPinField");
  field_->setAccessibleName("Child Login PIN");
  field_->setEchoMode(QLineEdit::Password);
  field_->setMaxLength(20);
  label->setBuddy(field_);
  layout->addWidget(field_);
  error_ = new QLabel(this);
  error_->setObjectName("childPinError");
  error_->setWordWrap(true);
  QPalette palette = error_->palette();
  palette.setColor(QPalette::WindowText, QColor(0xba, 0x1a, 0x1a));
  error_->setPalette(palette);
  error_->hide();
  layout->addWidget(error_);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
  cancel->setObjectName("cancelButton");
  save_ = buttons->addButton("Save PIN", QDialogButtonBox::ActionRole);
  save_->setObjectName("savePinButton");
  save_->setDefault(true);
  connect(save_, &QPushButton::clicked, this, &ChildPinDialog::saveRequested);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  setMinimumWidth(380);
}

QString ChildPinDialog::pin() const {
  return field_->text().trimmed();
}

void ChildPinDialog::showError(const QString& error) {
  error_->setText(error);
  error_->setVisible(!error.isEmpty());
}

void ChildPinDialog::setChecking(bool checking) {
  save_->setEnabled(!checking);
}

}  // namespace orvanta::app
