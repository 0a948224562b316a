#include "app/family/dashboard/shell/sidebar_entries.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/elided_label.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/kit/text_styles.h"

namespace orvanta::app {
namespace {

constexpr int kDot = 8;
constexpr int kIconSquare = 34;

QPixmap dotPixmap(const QColor& color) {
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  QPixmap pixmap(QSize(kDot, kDot) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(QRectF(0, 0, kDot, kDot));
  return pixmap;
}

}  // namespace

SectionEntry::SectionEntry(Glyph icon, const QString& title, bool selected, QWidget* parent)
    : TappableBox(title, parent, 20), selected_(selected) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 8, 14, 8);
  row->setSpacing(12);
  auto* iconLabel = newPlainLabel(this);
  auto* titleLabel = newPlainLabel(title, this);
  titleLabel->setObjectName(QStringLiteral("entryTitle"));
  row->addWidget(iconLabel);
  row->addWidget(titleLabel, 1);
  onThemeChange(this, [this, icon, iconLabel, titleLabel] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    const QColor text = selected_ ? c.onSecondaryContainer : c.onSurfaceVariant;
    setColors(selected_ ? c.secondaryContainer : Qt::transparent, Qt::transparent);
    iconLabel->setPixmap(glyphPixmap(icon, text, 20));
    styleLabel(titleLabel, TextStyle::Body, selected_ ? QFont::Bold : QFont::Medium, text);
  });
}

DeviceEntry::DeviceEntry(Kind kind, const QString& name, bool online, const QString& usage,
                         bool selected, QWidget* parent)
    : TappableBox(name, parent, 12), selected_(selected) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 8, 10, 8);
  row->setSpacing(10);
  auto* square = new OutlinedBox(this, 8);
  square->setFixedSize(kIconSquare, kIconSquare);
  auto* iconLabel = newPlainLabel(square);
  iconLabel->setAlignment(Qt::AlignCenter);
  iconLabel->setGeometry(0, 0, kIconSquare, kIconSquare);
  row->addWidget(square);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* nameLabel = new ElidedLabel(name, this);
  nameLabel->setObjectName(QStringLiteral("entryName"));
  auto* usageRow = new QHBoxLayout;
  usageRow->setSpacing(6);
  auto* dot = newPlainLabel(this);
  dot->setObjectName(QStringLiteral("entryDot"));
  auto* usageLabel = newPlainLabel(usage, this);
  usageLabel->setObjectName(QStringLiteral("entryUsage"));
  usageRow->addWidget(dot);
  usageRow->addWidget(usageLabel, 1);
  texts->addWidget(nameLabel);
  texts->addLayout(usageRow);
  row->addLayout(texts, 1);

  onThemeChange(this, [=, this] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    const bool pc = kind == Kind::Pc;
    if (selected_) {
      setColors(pc ? c.primaryContainer : c.tertiaryContainer, pc ? c.primary : c.tertiary);
    } else {
      setColors(c.surfaceContainerLow, c.outlineVariant);
    }
    QColor tint = pc ? c.primary : kOnlineGreen;
    iconLabel->setPixmap(glyphPixmap(pc ? Glyph::Laptop : Glyph::Phone, tint, 20));
    tint.setAlphaF(0.14f);
    square->setColors(tint, Qt::transparent);
    dotColor_ = online ? kOnlineGreen : c.outline;
    dot->setPixmap(dotPixmap(dotColor_));
    styleLabel(nameLabel, TextStyle::Body, QFont::Bold, c.onSurface);
    styleLabel(usageLabel, TextStyle::Small, QFont::Normal, c.onSurfaceVariant);
  });
}

QString phoneUsageText(std::int64_t minutes) {
  return QStringLiteral("%1h %2m").arg(minutes / 60).arg(minutes % 60);
}

}  // namespace orvanta::app
