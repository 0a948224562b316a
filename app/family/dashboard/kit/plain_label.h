// Labels show their text as it stands. Names of programs, devices and people and error texts
// come from outside: a program called "<b>x</b>.exe" must read so, never as markup.
#pragma once

#include <QLabel>
#include <QString>

namespace orvanta::app {

// The one place that sets a label's text format.
void usePlainText(QLabel* label);
QLabel* newPlainLabel(const QString& text = QString(), QWidget* parent = nullptr);
QLabel* newPlainLabel(QWidget* parent);
// A tooltip that shows `text` literally.
QString plainToolTip(const QString& text);

}  // namespace orvanta::app
