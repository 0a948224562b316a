#include "app/family/dashboard/kit/text_styles.h"

#include "app/family/dashboard/kit/family_theme.h"

namespace orvanta::app {
namespace {

int pixelSize(TextStyle style) {
  switch (style) {
    case TextStyle::Small:
      return 12;
    case TextStyle::TitleMedium:
      return 16;
    case TextStyle::TitleLarge:
      return 22;
    case TextStyle::Headline:
      return 28;
    case TextStyle::Body:
      break;
  }
  return 14;
}

}  // namespace

void styleLabel(QLabel* label, TextStyle style, int weight, const QColor& color) {
  QFont font = label->font();
  font.setPixelSize(pixelSize(style));
  font.setWeight(static_cast<QFont::Weight>(weight));
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

}  // namespace orvanta::app
