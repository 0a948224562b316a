#pragma once

class QLineEdit;
class QString;
class QWidget;

namespace orvanta::app {

// A one-line PIN field: input shown as "•", at most 20 characters, no suggestions.
QLineEdit* newPinField(const char* objectName, const QString& accessibleName, QWidget* parent);

}  // namespace orvanta::app
