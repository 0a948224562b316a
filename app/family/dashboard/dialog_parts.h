#pragma once

#include <QDialogButtonBox>

class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace orvanta::app {

// The dialog's title inside it, above the content (the window frame may show none).
QLabel* newDialogTitle(const QString& text, QWidget* parent);

// A button of the dialog's row: a text button for the reject role, else filled.
QPushButton* addDialogButton(QDialogButtonBox* buttons, const QString& text,
                             QDialogButtonBox::ButtonRole role, const char* objectName);

}  // namespace orvanta::app
