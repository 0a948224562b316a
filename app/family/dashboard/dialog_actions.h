#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace orvanta::app {

// A dialog's bottom row: "Cancel", a text button that rejects the dialog, and the filled
// default button, which is returned for its caller to connect.
QPushButton* addDialogActions(QDialog* dialog, QBoxLayout* column, const QString& acceptText,
                              const char* acceptName);

}  // namespace orvanta::app
