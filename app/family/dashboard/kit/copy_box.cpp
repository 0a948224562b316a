#include "app/family/dashboard/kit/copy_box.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/kit/text_styles.h"

namespace orvanta::app {
namespace {

constexpr int kBoxRadius = 8;
constexpr int kMonoPixels = 13;

// The monospace font of the boxes, at a fixed pixel size (the style sheet names the same).
QFont monoFont() {
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(kMonoPixels);
  return mono;
}

}  // namespace

CopyBox::CopyBox(const char* objectName, const QString& caption, const QString& copyTooltip,
                 int maxLines, QWidget* parent)
    : QWidget(parent), maxLines_(maxLines) {
  setObjectName(QLatin1String(objectName));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  caption_ = newPlainLabel(caption, this);
  column->addWidget(caption_);

  box_ = new OutlinedBox(this, kBoxRadius);
  auto* row = new QHBoxLayout(box_);
  row->setContentsMargins(12, 8, 6, 8);
  if (maxLines > 1) {
    lines_ = new QPlainTextEdit(box_);
    lines_->setObjectName(QStringLiteral("copyText"));
    lines_->setReadOnly(true);
    lines_->setFrameShape(QFrame::NoFrame);
    lines_->setWordWrapMode(QTextOption::WrapAnywhere);
    lines_->setFixedHeight(QFontMetrics(monoFont()).lineSpacing() * maxLines +
                           2 * int(lines_->document()->documentMargin()));
    row->addWidget(lines_, 1);
  } else {
    line_ = newPlainLabel(box_);
    line_->setObjectName(QStringLiteral("copyText"));
    line_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    line_->setWordWrap(true);
    row->addWidget(line_, 1);
  }
  copy_ = new QToolButton(box_);
  copy_->setObjectName(QStringLiteral("copyButton"));
  copy_->setToolTip(copyTooltip);
  copy_->setAccessibleName(copyTooltip);
  copy_->setAutoRaise(true);
  row->addWidget(copy_, 0, Qt::AlignTop);
  column->addWidget(box_);

  connect(copy_, &QToolButton::clicked, this, [this] { emit copyRequested(text_); });
  onThemeChange(this, [this] { restyle(); });
}

void CopyBox::setText(const QString& text) {
  // Unchanged text keeps a selection the user is making.
  if (text == text_) return;
  text_ = text;
  if (lines_) lines_->setPlainText(text);
  if (line_) line_->setText(text);
}

void CopyBox::restyle() {
  const FamilyColors& c = FamilyTheme::instance().colors();
  styleLabel(caption_, TextStyle::Small, QFont::DemiBold, c.onSurfaceVariant);
  box_->setColors(c.surfaceContainerLow, c.outlineVariant);
  // Font and colour in the style sheet: the app's style sheet keeps no font set otherwise.
  const QString text = QStringLiteral("color: %1; font-family: \"%2\"; font-size: %3px;")
                           .arg(styleColor(c.onSurface), monoFont().family())
                           .arg(kMonoPixels);
  if (line_) line_->setStyleSheet(text);
  if (lines_)
    lines_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: transparent; %1 }").arg(text));
  copy_->setIcon(glyphIcon(Glyph::Copy, c.primary));
}

}  // namespace orvanta::app
