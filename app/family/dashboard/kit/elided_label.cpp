/*
 * Keeps the full text apart from the shown one and cuts it again whenever the width or font
 * changes. The tooltip and accessible name carry the full text.
 */
#include "app/family/dashboard/kit/elided_label.h"

#include <QEvent>

#include "app/family/dashboard/kit/plain_label.h"

namespace orvanta::app {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent), fullText_(text) {
  usePlainText(this);
  // Ignored, with the zero minimum width below, lets a layout make the label narrower than its
  // text.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setToolTip(plainToolTip(text));
  setAccessibleName(text);
  elide();
}

QSize ElidedLabel::minimumSizeHint() const {
  return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) elide();
}

void ElidedLabel::elide() {
  const int width = contentsRect().width();
  // Without any width yet, the whole text is set.
  setText(width > 0 ? fontMetrics().elidedText(fullText_, Qt::ElideRight, width) : fullText_);
}

}  // namespace orvanta::app
