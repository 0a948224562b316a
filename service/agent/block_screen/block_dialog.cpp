/*
 * Builds the fixed-size block window and switches it between two layouts. The constructor places
 * the widgets from dialog units and remembers the full size, Back's place and a top edge near the
 * PIN row. Present fills the texts and derives the shorter kill-switch layout from those values,
 * so it can be called again in either mode. The dialog does not judge the PIN: its user reads the
 * field and connects the unlock button through the accessors, while Back ends in reject.
 */
#include "service/agent/block_screen/block_dialog.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QScreen>

namespace orvanta::service {
namespace {

// The layout is given in dialog units of a 9 pt face: 1.75 px across, 1.875 px down.
QRect Units(int x, int y, int width, int height) {
  // Adding 0.5 before the cast rounds to the nearest pixel: 75 units across are 131.25, giving
  // 131, and 17 units down are 31.875, giving 32.
  const auto across = [](int units) { return static_cast<int>(units * 1.75 + 0.5); };
  const auto down = [](int units) { return static_cast<int>(units * 1.875 + 0.5); };
  return QRect(across(x), down(y), across(width), down(height));
}

// The product icon: a rounded shield in the accent colour with a nest-like arc.
class ProductIcon : public QWidget {
 public:
  ProductIcon(const BlockTheme& theme, QWidget* parent) : QWidget(parent), theme_(theme) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), theme_.background);
    const int side = std::min(width(), height());
    // The drawing uses the largest centred square, so it is never stretched: the 56 by 51 px icon
    // widget gives a side of 51.
    const QRectF square((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    QPainterPath shield;
    // The outline runs from the top point to the right shoulder and down to the tip; the left side
    // mirrors it, so both curves must change together.
    shield.moveTo(square.center().x(), square.top() + 1);
    shield.lineTo(square.right() - side * 0.12, square.top() + side * 0.18);
    shield.cubicTo(square.right() - side * 0.12, square.top() + side * 0.62,
                   square.center().x() + side * 0.2, square.bottom() - side * 0.1,
                   square.center().x(), square.bottom() - 1);
    shield.cubicTo(square.center().x() - side * 0.2, square.bottom() - side * 0.1,
                   square.left() + side * 0.12, square.top() + side * 0.62,
                   square.left() + side * 0.12, square.top() + side * 0.18);
    shield.closeSubpath();
    painter.fillPath(shield, theme_.accent);
    // Background-coloured strokes over the filled shield make the arc and the dot look cut out.
    painter.setPen(QPen(theme_.background, side * 0.08, Qt::SolidLine, Qt::RoundCap));
    const QRectF nest(square.left() + side * 0.3, square.top() + side * 0.22, side * 0.4,
                      side * 0.4);
    // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so 200
    // to 340 degrees is the lower part of the circle.
    painter.drawArc(nest, 200 * 16, 140 * 16);
    painter.setBrush(theme_.background);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(square.center().x(), square.top() + side * 0.4), side * 0.08,
                        side * 0.08);
  }

 private:
  BlockTheme theme_;
};

// The colour goes into the label's own palette and so overrides the text colour inherited from the
// dialog. The parent owns the label.
QLabel* MakeLabel(const char* name, const QRect& rect, Qt::Alignment alignment,
                  const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(rect);
  label->setAlignment(alignment);
  label->setWordWrap(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

BlockDialog::BlockDialog(bool dark, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      dark_(dark),
      theme_(dark ? BlockTheme::Dark() : BlockTheme::Light()) {
  setObjectName("blockWindow");
  setWindowTitle("Orvanta Nest");
  setModal(false);
  // Child widgets inherit this font, which keeps their text in step with the 9 pt face the dialog
  // units assume.
  QFont base = font();
  base.setPointSizeF(9);
  setFont(base);

  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, theme_.background);
  palette.setColor(QPalette::WindowText, theme_.text);
  palette.setColor(QPalette::Base, theme_.field);
  palette.setColor(QPalette::Text, theme_.text);
  palette.setColor(QPalette::Button, theme_.background);
  palette.setColor(QPalette::ButtonText, theme_.text);
  palette.setColor(QPalette::Highlight, theme_.accent);
  palette.setColor(QPalette::HighlightedText, theme_.unlock_text);
  setPalette(palette);
  setAutoFillBackground(true);

  auto* icon = new ProductIcon(theme_, this);
  icon->setObjectName("productIcon");
  icon->setGeometry(Units(128, 12, 32, 27));

  title_ = MakeLabel("title", Units(16, 44, 256, 23), Qt::AlignHCenter | Qt::AlignTop,
                     theme_.accent, this);
  QFont title_font = base;
  title_font.setWeight(QFont::DemiBold);
  title_font.setPointSizeF(base.pointSizeF() * 13 / 10);
  title_->setFont(title_font);
  reason_ = MakeLabel("reason", Units(16, 69, 256, 22), Qt::AlignHCenter | Qt::AlignTop,
                      theme_.text, this);
  pin_label_ = MakeLabel("pinLabel", Units(16, 96, 256, 10), Qt::AlignLeft | Qt::AlignVCenter,
                         theme_.text, this);
  pin_label_->setText("Parent PIN");

  pin_field_ = new QLineEdit(this);
  pin_field_->setObjectName("pinField");
  pin_field_->setGeometry(Units(16, 109, 256, 16));
  pin_field_->setEchoMode(QLineEdit::Password);
  // Input is limited to 12 digits, but there is no minimum, so an empty field can still be
  // submitted.
  pin_field_->setMaxLength(12);
  pin_field_->setValidator(
      new QRegularExpressionValidator(QRegularExpression("[0-9]*"), pin_field_));

  message_ = MakeLabel("message", Units(16, 128, 256, 11), Qt::AlignLeft | Qt::AlignVCenter,
                       theme_.message, this);

  back_ = new BlockButton("Back", false, theme_, this);
  back_->setObjectName("backButton");
  back_->setGeometry(Units(76, 143, 75, 17));
  // Buttons in a dialog are autoDefault unless told otherwise, and a focused one takes over Enter;
  // switching it off here leaves Unlock as the default button.
  back_->setAutoDefault(false);
  unlock_ = new BlockButton("Unlock for 15 minutes", true, theme_, this);
  unlock_->setObjectName("unlockButton");
  unlock_->setGeometry(Units(157, 143, 115, 17));
  unlock_->setDefault(true);
  connect(back_, &QPushButton::clicked, this, &QDialog::reject);

  // Remembered before Present can move Back or shrink the window, because the full layout is
  // restored from these values.
  full_size_ = Units(0, 0, 288, 170).size();
  back_rect_ = back_->geometry();
  pin_row_top_ = pin_label_->geometry().top() + 8;
  setFixedSize(full_size_);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

void BlockDialog::Present(const QString& title, const QString& reason, bool kill_switch) {
  title_->setText(title);
  reason_->setText(reason);
  message_->clear();
  pin_field_->clear();
  // Set in both directions, because the same dialog may show a normal block after a kill switch.
  pin_label_->setVisible(!kill_switch);
  pin_field_->setVisible(!kill_switch);
  pin_field_->setEnabled(!kill_switch);
  unlock_->setVisible(!kill_switch);
  unlock_->setEnabled(!kill_switch);
  if (kill_switch) {
    const int top = pin_row_top_ > 0 ? pin_row_top_ : back_rect_.top();
    // QRect::bottom() is top + height - 1, hence the extra 1. Back spans 268 to 299 in a height of
    // 319, which leaves 19 px below it.
    const int space_below = full_size_.height() - back_rect_.bottom() - 1;
    const int margin = space_below > 8 ? space_below : 16;
    back_->setGeometry((full_size_.width() - back_rect_.width()) / 2, top, back_rect_.width(),
                       back_rect_.height());
    // With Back moved up to 188, the window becomes 188 + 32 + 19 = 239 px high, keeping the same
    // space under the button.
    setFixedSize(full_size_.width(), top + back_rect_.height() + margin);
  } else {
    back_->setGeometry(back_rect_);
    setFixedSize(full_size_);
  }
}

void BlockDialog::ShowMessage(const QString& message) {
  message_->setText(message);
}

}  // namespace orvanta::service
