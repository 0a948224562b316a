#include "app/family/dashboard/child_pin_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/family/dashboard/dialog_actions.h"
#include "app/family/dashboard/family_theme.h"
#include "app/family/dashboard/text_styles.h"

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
  onThemeChange(error_, [this] {
    styleLabel(error_, TextStyle::Small, QFont::Normal, FamilyTheme::instance().colors().error);
  });
  error_->hide();
  layout->addWidget(error_);

  save_ = addDialogActions(this, layout, "Save PIN", "savePinButton");
  connect(save_, &QPushButton::clicked, this, &ChildPinDialog::saveRequested);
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
