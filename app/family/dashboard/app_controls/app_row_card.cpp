#include "app/family/dashboard/app_controls/app_row_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/family/dashboard/app_controls/app_rule_rows.h"
#include "app/family/dashboard/kit/desktop_kill_switch_button.h"
#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/kill_switch_apps.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/dashboard/state/windows_family_home_state.h"

namespace orvanta::app {
namespace {

constexpr int kAvatarSize = 40;

QString subtitleOf(const Json& row) {
  QStringList parts;
  const auto name = row.find("name");
  if (name != row.end() && name->is_string()) parts << toQString(name->get<std::string>());
  if (const std::optional<QString> rule = appRuleText(row)) parts << *rule;
  return parts.join(QString::fromUtf8(" · "));
}

}  // namespace

AppRowCard::AppRowCard(const Json& row, std::function<void()> onEditRule,
                       std::function<void()> onKillSwitch, QWidget* parent)
    : OutlinedBox(parent, 12) {
  setObjectName(QStringLiteral("appRow:") + rowName(row));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 10, 12, 10);
  layout->setSpacing(16);

  auto* avatar = newPlainLabel(this);
  avatar->setFixedSize(kAvatarSize, kAvatarSize);
  avatar->setAlignment(Qt::AlignCenter);
  layout->addWidget(avatar, 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  auto* title = newPlainLabel(WindowsFamilyHomeState::appTitle(row), this);
  title->setObjectName(QStringLiteral("appTitle"));
  texts->addWidget(title);
  auto* subtitle = newPlainLabel(subtitleOf(row), this);
  subtitle->setObjectName(QStringLiteral("appSubtitle"));
  texts->addWidget(subtitle);
  if (onKillSwitch) {
    texts->addWidget(new DesktopKillSwitchButton(false, std::move(onKillSwitch), this), 0,
                     Qt::AlignLeft);
  }
  layout->addLayout(texts, 1);

  auto* usage =
      newPlainLabel(WindowsFamilyHomeState::duration(Json(rowNumberOr(row, "seconds", 0))), this);
  usage->setObjectName(QStringLiteral("appUsage"));
  layout->addWidget(usage, 0, Qt::AlignVCenter);

  auto* manage = new QToolButton(this);
  manage->setObjectName(QStringLiteral("manageRuleButton"));
  manage->setToolTip(QStringLiteral("Manage app rule"));
  manage->setAccessibleName(manage->toolTip());
  manage->setAutoRaise(true);
  manage->setIconSize(QSize(22, 22));
  const bool blocked = rowNumberOr(row, "ruleMinutes", 0) == -1;
  manage->setEnabled(canRestrictWindowsApp(row));
  if (manage->isEnabled()) connect(manage, &QToolButton::clicked, this, std::move(onEditRule));
  layout->addWidget(manage, 0, Qt::AlignVCenter);

  onThemeChange(this, [this, avatar, title, subtitle, usage, manage, blocked] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    setColors(c.surfaceContainerLow, c.outlineVariant);
    avatar->setStyleSheet(QStringLiteral("background:%1;border-radius:%2px;")
                              .arg(styleColor(c.secondaryContainer))
                              .arg(kAvatarSize / 2));
    avatar->setPixmap(glyphPixmap(Glyph::Apps, c.onSecondaryContainer, 22));
    styleLabel(title, TextStyle::TitleMedium, QFont::Medium, c.onSurface);
    styleLabel(subtitle, TextStyle::Body, QFont::Normal, c.onSurfaceVariant);
    styleLabel(usage, TextStyle::Body, QFont::DemiBold, c.onSurface);
    const QColor iconColor = manage->isEnabled() ? c.onSurfaceVariant : c.outline;
    manage->setIcon(glyphIcon(blocked ? Glyph::Block : Glyph::Tune, iconColor, 22));
  });
}

}  // namespace orvanta::app
