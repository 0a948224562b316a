#include "app/family/dashboard/kit/secret_field.h"

#include <QLineEdit>

namespace orvanta::app {

QLineEdit* newPinField(const char* objectName, const QString& accessibleName, QWidget* parent) {
  constexpr int kMaxPinLength = 20;
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(objectName));
  field->setAccessibleName(accessibleName);
  field->setEchoMode(QLineEdit::Password);
  field->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 8226; }"));
  field->setMaxLength(kMaxPinLength);
  field->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                             Qt::ImhNoAutoUppercase | Qt::ImhHiddenText);
  return field;
}

}  // namespace orvanta::app
