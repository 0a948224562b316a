#include "app/family/dashboard/kit/tappable_box.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace orvanta::app {

TappableBox::TappableBox(const QString& accessibleName, QWidget* parent, int radius)
    : OutlinedBox(parent, radius) {
  setAccessibleName(accessibleName);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void TappableBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit tapped();
    return;
  }
  OutlinedBox::mouseReleaseEvent(event);
}

void TappableBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
      event->key() == Qt::Key_Enter) {
    emit tapped();
    return;
  }
  OutlinedBox::keyPressEvent(event);
}

}  // namespace orvanta::app
