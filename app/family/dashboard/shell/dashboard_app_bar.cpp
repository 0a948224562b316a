/*
 * Lays out a title bar with action buttons and a theme menu, and reports their use as signals
 * without acting on them. The owner feeds the state back through present, which shows or hides two
 * buttons and ticks a theme mode. Icons and colours are set in restyle, which is registered for
 * theme changes. modes_ ties each mode to its menu entry and is read by both present and restyle.
 */
#include "app/family/dashboard/shell/dashboard_app_bar.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/kit/text_styles.h"

namespace orvanta::app {
namespace {

// The tooltip doubles as the accessible name because the button has an icon and no text; the icon
// itself is set in restyle.
QToolButton* action(QWidget* bar, const char* name, const QString& tooltip) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(tooltip);
  button->setAccessibleName(tooltip);
  button->setAutoRaise(true);
  button->setIconSize(QSize(22, 22));
  button->setMinimumSize(48, 48);
  return button;
}

}  // namespace

DashboardAppBar::DashboardAppBar(QWidget* parent)
    : QWidget(parent),
      shield_(newPlainLabel(this)),
      title_(newPlainLabel(QStringLiteral("Orvanta Nest"), this)),
      report_(action(this, "activityReportAction", QStringLiteral("Activity Report"))),
      refresh_(action(this, "refreshAction", QStringLiteral("Refresh"))),
      appearance_(action(this, "appearanceAction", QStringLiteral("Appearance"))),
      lock_(action(this, "lockDashboardAction", QStringLiteral("Lock dashboard"))) {
  setObjectName(QStringLiteral("dashboardAppBar"));
  setAttribute(Qt::WA_StyledBackground);
  title_->setObjectName(QStringLiteral("appBarTitle"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 4, 8, 4);
  row->setSpacing(4);
  row->addWidget(shield_);
  row->addSpacing(6);
  row->addWidget(title_);
  row->addStretch(1);
  for (QToolButton* button : {report_, refresh_, appearance_, lock_}) row->addWidget(button);

  auto* menu = new QMenu(appearance_);
  menu->setObjectName(QStringLiteral("appearanceMenu"));
  // An action group is exclusive by default, so ticking one mode unticks the others.
  auto* group = new QActionGroup(menu);
  for (const auto& [mode, text, name] : {std::tuple{ThemeMode::System, "System", "themeSystem"},
                                         std::tuple{ThemeMode::Light, "Light", "themeLight"},
                                         std::tuple{ThemeMode::Dark, "Dark", "themeDark"}}) {
    QAction* entry = menu->addAction(QString::fromLatin1(text));
    entry->setObjectName(QString::fromLatin1(name));
    entry->setCheckable(true);
    group->addAction(entry);
    // triggered comes from the user's choice and not from setChecked, so present can tick an entry
    // without emitting themeModeChosen again.
    connect(entry, &QAction::triggered, this, [this, mode = mode] { emit themeModeChosen(mode); });
    modes_.append({mode, entry});
  }
  appearance_->setMenu(menu);
  // Opens the menu on a plain click; this button has no clicked connection of its own.
  appearance_->setPopupMode(QToolButton::InstantPopup);

  connect(report_, &QToolButton::clicked, this, &DashboardAppBar::activityReportRequested);
  connect(refresh_, &QToolButton::clicked, this, &DashboardAppBar::refreshRequested);
  connect(lock_, &QToolButton::clicked, this, &DashboardAppBar::lockRequested);
  onThemeChange(this, [this] { restyle(); });
}

void DashboardAppBar::present(bool open, ThemeMode mode) {
  report_->setVisible(open);
  lock_->setVisible(open);
  for (const auto& [entryMode, entry] : modes_) entry->setChecked(entryMode == mode);
}

void DashboardAppBar::restyle() {
  const FamilyColors& c = FamilyTheme::instance().colors();
  // A button with a menu draws a small arrow; the second rule removes it so the four buttons look
  // alike.
  setStyleSheet(QStringLiteral("#dashboardAppBar { background: %1; }"
                               " QToolButton::menu-indicator { image: none; width: 0; }")
                    .arg(styleColor(c.surface)));
  shield_->setPixmap(glyphPixmap(Glyph::Shield, c.primary, 26));
  styleLabel(title_, TextStyle::TitleLarge, QFont::Bold, c.onSurface);
  report_->setIcon(glyphIcon(Glyph::Download, c.onSurfaceVariant, 22));
  refresh_->setIcon(glyphIcon(Glyph::Refresh, c.onSurfaceVariant, 22));
  appearance_->setIcon(glyphIcon(Glyph::Brightness, c.onSurfaceVariant, 22));
  lock_->setIcon(glyphIcon(Glyph::Lock, c.onSurfaceVariant, 22));
  // Matched to modes_ by position, so the order has to follow System, Light, Dark as in the
  // constructor; a fourth mode without an icon here would read past the array.
  const Glyph modeIcons[] = {Glyph::AutoMode, Glyph::Sunny, Glyph::Night};
  for (int i = 0; i < modes_.size(); ++i)
    modes_[i].second->setIcon(glyphIcon(modeIcons[i], c.onSurface));
}

}  // namespace orvanta::app
