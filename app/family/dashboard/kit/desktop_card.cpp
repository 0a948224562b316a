/*
 * Builds two outlined boxes of radius 16: a card that stacks a title over a caller's widget, and a
 * fixed-width tile with an icon beside two lines of text. Surface, outline and text colours come
 * from the theme inside onThemeChange callbacks. The tile's accent comes from the caller, so its
 * icon and tinted square are painted once in the constructor, outside the callback.
 */
#include "app/family/dashboard/kit/desktop_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/elided_label.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/kit/text_styles.h"

namespace orvanta::app {

DesktopCard::DesktopCard(const QString& title, QWidget* child, QWidget* parent)
    : OutlinedBox(parent, 16), title_(newPlainLabel(title, this)) {
  setObjectName(QStringLiteral("desktopCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 18, 18, 18);
  column->setSpacing(12);
  title_->setObjectName(QStringLiteral("cardTitle"));
  column->addWidget(title_);
  column->addWidget(child);
  onThemeChange(this, [this] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    setColors(c.surface, c.outlineVariant);
    styleLabel(title_, TextStyle::TitleMedium, QFont::Bold, c.onSurface);
  });
}

// Changes the text of the existing label, so the style given by the theme callback stays in place.
void DesktopCard::setTitle(const QString& title) {
  title_->setText(title);
}

DesktopStatCard::DesktopStatCard(Glyph icon, const QString& label, const QString& value,
                                 const QColor& accent, QWidget* parent)
    : OutlinedBox(parent, 16) {
  setObjectName(QStringLiteral("desktopStatCard"));
  setFixedWidth(kWidth);
  auto* row = new QHBoxLayout(this);
  // Room for the longest status word ("Cached / Offline") in the tile's fixed width.
  row->setContentsMargins(12, 14, 12, 14);
  // Of the 220 px, the side margins take 24, the square 40 and this gap 10, which leaves 146 px
  // for the two texts.
  row->setSpacing(10);
  auto* square = new OutlinedBox(this, 12);
  square->setFixedSize(40, 40);
  QColor tint = accent;
  // The square gets the accent at 14 % opacity, while the icon on it keeps the accent as it was
  // passed.
  tint.setAlphaF(0.14f);
  square->setColors(tint, Qt::transparent);
  auto* iconLabel = newPlainLabel(square);
  iconLabel->setPixmap(glyphPixmap(icon, accent, 20));
  // The square has no layout, so the icon is centred by hand: 10 + 20 + 10 = 40.
  iconLabel->setGeometry(10, 10, 20, 20);
  row->addWidget(square, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  // Elided labels ask for no width of their own, so a long label or value is cut instead of
  // pushing against the tile's fixed width.
  auto* labelText = new ElidedLabel(label, this);
  labelText->setObjectName(QStringLiteral("statLabel"));
  auto* valueText = new ElidedLabel(value, this);
  valueText->setObjectName(QStringLiteral("statValue"));
  texts->addWidget(labelText);
  texts->addWidget(valueText);
  row->addLayout(texts, 1);
  onThemeChange(this, [this, labelText, valueText] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    setColors(c.surface, c.outlineVariant);
    styleLabel(labelText, TextStyle::Small, QFont::Normal, c.onSurfaceVariant);
    styleLabel(valueText, TextStyle::TitleMedium, QFont::ExtraBold, c.onSurface);
  });
}

}  // namespace orvanta::app
