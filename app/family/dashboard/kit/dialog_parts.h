#pragma once

#include <QDialogButtonBox>
#include <QString>
#include <initializer_list>

#include "app/family/dashboard/kit/seed_scheme.h"
#include "app/family/dashboard/kit/text_styles.h"

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace orvanta::app {

// The parts the dashboard's own dialogs share, styled by the family theme.

// The dialog's title inside it, above the content (the window frame may show none).
QLabel* dialogHeading(const QString& text, QWidget* parent);
// The column of a dialog's content (for layOutDialog), headed by the dialog's title as plain
// text: titles name apps and devices as they were reported.
QVBoxLayout* newDialogColumn(QWidget* content, const QString& title, int spacing = 12);
// Wrapped text in the theme's muted colour.
QLabel* mutedText(const QString& text, QWidget* parent, TextStyle style = TextStyle::Small);
// Wrapped body text.
QLabel* bodyText(const QString& text, QWidget* parent);
// A check box whose box stays visible on the dark scheme too.
QCheckBox* themedCheckBox(const QString& text, const QString& objectName, QWidget* parent);
// A button of the action row; `variant` "" is the filled button.
QPushButton* actionButton(const QString& text, const char* objectName, const char* variant,
                          QWidget* parent);
// Makes `dialog` `width` wide and puts `content` into a scroll area as tall as the content (at
// most `maxHeight`) above a row of the actions at the right.
void layOutDialog(QWidget* dialog, int width, QWidget* content,
                  std::initializer_list<QPushButton*> actions, int maxHeight = 560);
// Lets the scroll area of a dialog laid out so grow or shrink to its content, after a part of
// the content was shown or hidden.
void fitDialogContent(QWidget* dialog, int maxHeight = 560);

// A word-wrapped label in a text style and a colour of the theme, restyled with the theme.
QLabel* newThemedLabel(const char* objectName, const QString& text, TextStyle style, int weight,
                       QColor FamilyColors::*color, QWidget* parent);

// An error line in the error colour, hidden until it has a text.
QLabel* newErrorLine(const char* objectName, QWidget* parent);
void showErrorLine(QLabel* line, const QString& text);

// Adds `field` to `column` under its caption; returns the field.
QLineEdit* addLabelledField(QVBoxLayout* column, QLineEdit* field, const QString& caption);

// A button of the dialog's row: a text button for the reject role, else filled.
QPushButton* addDialogButton(QDialogButtonBox* buttons, const QString& text,
                             QDialogButtonBox::ButtonRole role, const char* objectName);

}  // namespace orvanta::app
