// Text styles of the family app, set on labels as fonts and colours from the theme.
#pragma once

#include <QColor>
#include <QLabel>

namespace orvanta::app {

enum class TextStyle {
  Body,         // 14 px
  Small,        // 12 px
  TitleMedium,  // 16 px
  TitleLarge,   // 22 px
  Headline,     // 28 px
};

// Sets the label's font size and weight; `color` is set as its text colour.
void styleLabel(QLabel* label, TextStyle style, int weight, const QColor& color);

}  // namespace orvanta::app
