#include "app/family/dashboard/dashboard_body.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/family/dashboard/daily_quota_banner.h"
#include "app/family/dashboard/dashboard_panel.h"
#include "app/family/dashboard/desktop_card.h"
#include "app/family/dashboard/desktop_kill_switch_button.h"
#include "app/family/dashboard/family_theme.h"
#include "app/family/dashboard/text_styles.h"
#include "app/family/dashboard/windows_family_home.h"
#include "app/family/dashboard/windows_family_home_state.h"

namespace orvanta::app {
namespace {

QString serviceMessage(const WindowsFamilyHomeState& state) {
  if (state.loading()) return QStringLiteral("Checking Windows service…");
  if (textMemberOr(state.status(), "error", QString()) == QStringLiteral("not_enrolled"))
    return QStringLiteral("Sign in to the enrolled Windows account.");
  if (!isTrueMember(state.status(), "online"))
    return QStringLiteral("The Windows service is unavailable.");
  return QStringLiteral("Enter the Parent PIN to view activity and manage this device.");
}

QWidget* lockedView(const WindowsFamilyHomeState& state) {
  auto* message = new QLabel(serviceMessage(state));
  message->setObjectName(QStringLiteral("serviceMessage"));
  message->setWordWrap(true);
  styleLabel(message, TextStyle::Body, QFont::Normal,
             FamilyTheme::instance().colors().onSurfaceVariant);
  auto* panel =
      new DashboardPanel(QStringLiteral("Parent dashboard locked"), std::nullopt, message);
  panel->setFixedWidth(460);
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addStretch(1);
  layout->addWidget(panel, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return page;
}

QWidget* appRow(const Json& app) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 4, 0, 4);
  auto* title = new QLabel(WindowsFamilyHomeState::appTitle(app));
  title->setObjectName(QStringLiteral("appTitle"));
  auto* time = new QLabel(WindowsFamilyHomeState::duration(app.value("seconds", Json())));
  time->setObjectName(QStringLiteral("appDuration"));
  const FamilyColors& c = FamilyTheme::instance().colors();
  styleLabel(title, TextStyle::Body, QFont::DemiBold, c.onSurface);
  styleLabel(time, TextStyle::Body, QFont::Normal, c.onSurfaceVariant);
  layout->addWidget(title, 1);
  layout->addWidget(time);
  layout->addWidget(new DesktopKillSwitchButton(false));
  return row;
}

QWidget* sessionView(const WindowsFamilyHomeState& state) {
  const FamilyColors& c = FamilyTheme::instance().colors();
  const Json& status = state.status();
  const std::int64_t total = truncatedMemberOr(status, "totalSeconds", 0);
  const std::int64_t limit = truncatedMemberOr(status, "dailyLimitMinutes", 0);
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(16);
  column->addWidget(new DailyQuotaBanner(total / 60, limit, limit < 1, {}));
  auto* stats = new QHBoxLayout;
  stats->setSpacing(12);
  stats->addWidget(new DesktopStatCard(Glyph::Schedule, QStringLiteral("Screen time today"),
                                       WindowsFamilyHomeState::duration(total), c.primary));
  stats->addWidget(new DesktopStatCard(Glyph::Apps, QStringLiteral("Apps used"),
                                       QString::number(state.rows("apps").size()), c.tertiary));
  stats->addStretch(1);
  column->addLayout(stats);
  auto* apps = new QWidget;
  auto* list = new QVBoxLayout(apps);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(0);
  for (const Json& app : state.rows("apps")) list->addWidget(appRow(app));
  column->addWidget(new DashboardPanel(QStringLiteral("Apps today"), std::nullopt, apps));
  column->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(page);
  return scroll;
}

}  // namespace

DashboardBody::DashboardBody(WindowsFamilyHome& home, QWidget* parent)
    : QWidget(parent), home_(home) {
  setObjectName(QStringLiteral("dashboardBody"));
  new QVBoxLayout(this);
  layout()->setContentsMargins(0, 0, 0, 0);
  connect(&home_.state(), &WindowsFamilyHomeState::changed, this, [this] { present(); });
  connect(&FamilyTheme::instance(), &FamilyTheme::changed, this, [this] { present(); });
  present();
}

void DashboardBody::present() {
  delete content_;
  const WindowsFamilyHomeState& state = home_.state();
  content_ = state.sessionToken() ? sessionView(state) : lockedView(state);
  layout()->addWidget(content_);
}

}  // namespace orvanta::app
