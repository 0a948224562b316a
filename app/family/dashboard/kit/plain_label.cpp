#include "app/family/dashboard/kit/plain_label.h"

namespace orvanta::app {

void usePlainText(QLabel* label) {
  label->setTextFormat(Qt::PlainText);
}

QLabel* newPlainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  usePlainText(label);
  return label;
}

QLabel* newPlainLabel(QWidget* parent) {
  return newPlainLabel(QString(), parent);
}

QString plainToolTip(const QString& text) {
  // Tooltips guess their format from the text; escaped text inside a rich one reads literally.
  if (text.isEmpty()) return text;
  return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
}

}  // namespace orvanta::app
