/*
 * Builds a row of three tappable items and marks one as selected. A tap does not move the mark: it
 * emits sectionChosen, and the mark changes when present is called with a section. present and a
 * theme change both lead to restyle, which recolours the bar and its items from the theme and
 * selected_. The widgets are made once in the constructor; their colours and icons are set in
 * restyle.
 */
#include "app/family/dashboard/shell/bottom_navigation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/kit/tappable_box.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/dashboard/shell/dashboard_sections.h"

namespace orvanta::app {

BottomNavigation::BottomNavigation(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("bottomNavigation"));
  // A QWidget subclass needs this to paint the background and border given by the style sheet.
  setAttribute(Qt::WA_StyledBackground);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 8, 8, 10);
  row->setSpacing(8);
  for (int index = 0; index < 3; ++index) {
    auto* item = new TappableBox(kDashboardSections[index].title, this, 16);
    item->setObjectName(QStringLiteral("navSection%1").arg(index));
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(4);
    auto* pill = new OutlinedBox(item, 16);
    pill->setObjectName(QStringLiteral("navIndicator"));
    pill->setFixedSize(64, 32);
    auto* icon = newPlainLabel(pill);
    icon->setObjectName(QStringLiteral("navIcon"));
    // The pill has no layout, so the icon is placed by hand and has to match the pill's fixed size
    // to stay centred.
    icon->setGeometry(0, 0, 64, 32);
    icon->setAlignment(Qt::AlignCenter);
    auto* title = newPlainLabel(kDashboardSections[index].title, item);
    title->setObjectName(QStringLiteral("navTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(pill, 0, Qt::AlignHCenter);
    column->addWidget(title);
    row->addWidget(item, 1);
    items_.append(item);
    connect(item, &TappableBox::tapped, this, [this, index] { emit sectionChosen(index); });
  }
  onThemeChange(this, [this] { restyle(); });
}

void BottomNavigation::present(int section) {
  selected_ = section;
  restyle();
}

void BottomNavigation::restyle() {
  const FamilyColors& c = FamilyTheme::instance().colors();
  setStyleSheet(QStringLiteral("#bottomNavigation { background: %1; border-top: 1px solid %2; }")
                    .arg(styleColor(c.surfaceContainer), styleColor(c.outlineVariant)));
  // selected_ starts at -1, which matches no index, so no item is marked until present is called.
  for (int index = 0; index < items_.size(); ++index) {
    const bool on = index == selected_;
    // The cast holds because the constructor appends nothing but TappableBox items. The findChild
    // calls rely on the object names given there; a renamed child would give a null pointer.
    auto* item = static_cast<TappableBox*>(items_[index]);
    item->setColors(Qt::transparent, Qt::transparent);
    item->setProperty("selected", on);
    auto* pill = item->findChild<OutlinedBox*>(QStringLiteral("navIndicator"));
    pill->setColors(on ? c.secondaryContainer : Qt::transparent, Qt::transparent);
    item->findChild<QLabel*>(QStringLiteral("navIcon"))
        ->setPixmap(glyphPixmap(kDashboardSections[index].icon,
                                on ? c.onSecondaryContainer : c.onSurfaceVariant, 22));
    styleLabel(item->findChild<QLabel*>(QStringLiteral("navTitle")), TextStyle::Small,
               on ? QFont::Bold : QFont::Medium, on ? c.onSurface : c.onSurfaceVariant);
  }
}

}  // namespace orvanta::app
