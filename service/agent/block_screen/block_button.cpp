/*
 * Paints the whole button from the theme's colours; only the focus frame is still drawn by the
 * style.
 */
#include "service/agent/block_screen/block_button.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace orvanta::service {

BlockButton::BlockButton(const QString& text, bool filled, const BlockTheme& theme, QWidget* parent)
    : QPushButton(text, parent), filled_(filled), theme_(theme) {}

void BlockButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF item = rect();
  // Painted first so that the corners outside the rounded shape match the dialog.
  painter.fillRect(item, theme_.background);
  const QColor fill = filled_ ? theme_.accent : isDown() ? theme_.pressed : theme_.background;
  // The pen is centred on its path, so the half-pixel inset below keeps the 1 px outline inside
  // the widget.
  painter.setPen(QPen(theme_.accent, 1));
  painter.setBrush(fill);
  // Corner ellipses of 14 by 14 pixels.
  painter.drawRoundedRect(item.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
  painter.setPen(filled_ ? theme_.unlock_text : theme_.accent);
  painter.setFont(font());
  // This one-pixel shift is the only sign of a press on a filled button, whose colour stays the
  // same.
  const QRect text_rect = isDown() ? rect().translated(0, 1) : rect();
  painter.drawText(text_rect, Qt::AlignCenter | Qt::TextSingleLine, text().left(64));
  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(4, 4, -4, -4);
    option.backgroundColor = fill;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
}

}  // namespace orvanta::service
