#include "app/family/dashboard/device_controls/child_pin_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/dialog_parts.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/kit/text_styles.h"

namespace orvanta::app {

ChildPinDialog::ChildPinDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("childPinDialog");
  setWindowTitle("Set Child Login PIN");
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(dialogHeading(windowTitle(), content));
  layout->addWidget(bodyText(
      "Create a 4–20 character Child Login PIN (must be different from Parent PIN).", content));
  QLabel* label = mutedText("Child Login PIN", content);
  layout->addWidget(label);
  field_ = new QLineEdit(content);
  field_->setObjectName("childPinField");
  field_->setAccessibleName("Child Login PIN");
  field_->setEchoMode(QLineEdit::Password);
  field_->setMaxLength(20);
  label->setBuddy(field_);
  layout->addWidget(field_);
  error_ = newPlainLabel(content);
  error_->setObjectName("childPinError");
  error_->setWordWrap(true);
  onThemeChange(error_, [this] {
    styleLabel(error_, TextStyle::Small, QFont::Normal, FamilyTheme::instance().colors().error);
  });
  error_->hide();
  layout->addWidget(error_);

  QPushButton* cancel = actionButton("Cancel", "cancelButton", "text", this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  save_ = actionButton("Save PIN", "savePinButton", "", this);
  save_->setDefault(true);
  connect(save_, &QPushButton::clicked, this, &ChildPinDialog::saveRequested);
  layOutDialog(this, 420, content, {cancel, save_});
}

QString ChildPinDialog::pin() const {
  return field_->text().trimmed();
}

void ChildPinDialog::showError(const QString& error) {
  error_->setText(error);
  error_->setVisible(!error.isEmpty());
  fitDialogContent(this);
}

void ChildPinDialog::setChecking(bool checking) {
  save_->setEnabled(!checking);
}

}  // namespace orvanta::app
