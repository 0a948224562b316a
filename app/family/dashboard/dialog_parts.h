#pragma once

#include <QString>
#include <initializer_list>

#include "app/family/dashboard/text_styles.h"

class QBoxLayout;
class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace orvanta::app {

// The parts the dashboard's own dialogs share, styled by the family theme.

// The dialog's title line.
QLabel* dialogHeading(const QString& text, QWidget* parent);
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

}  // namespace orvanta::app
