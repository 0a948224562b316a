#pragma once

#include <QDialogButtonBox>

#include "app/family/dashboard/seed_scheme.h"
#include "app/family/dashboard/text_styles.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QVBoxLayout;
class QWidget;

namespace orvanta::app {

// A word-wrapped label in a text style and a colour of the theme, restyled with the theme.
QLabel* newThemedLabel(const char* objectName, const QString& text, TextStyle style, int weight,
                       QColor FamilyColors::*color, QWidget* parent);

// The dialog's title inside it, above the content (the window frame may show none).
QLabel* newDialogTitle(const QString& text, QWidget* parent);
// An error line in the error colour, hidden until it has a text.
QLabel* newErrorLine(const char* objectName, QWidget* parent);
void showErrorLine(QLabel* line, const QString& text);

// Adds `field` to `column` under its caption; returns the field.
QLineEdit* addLabelledField(QVBoxLayout* column, QLineEdit* field, const QString& caption);

// A button of the dialog's row: a text button for the reject role, else filled.
QPushButton* addDialogButton(QDialogButtonBox* buttons, const QString& text,
                             QDialogButtonBox::ButtonRole role, const char* objectName);

}  // namespace orvanta::app
