#include "app/family/dashboard/shell/dashboard_screen.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/family/dashboard/app_controls/app_controls_section.h"
#include "app/family/dashboard/device_controls/device_controls_page.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/linking/link_device_dialogs.h"
#include "app/family/dashboard/lock/lock_panel.h"
#include "app/family/dashboard/lock/lock_screen_controller.h"
#include "app/family/dashboard/overview/overview_section.h"
#include "app/family/dashboard/shell/bottom_navigation.h"
#include "app/family/dashboard/shell/dashboard_app_bar.h"
#include "app/family/dashboard/shell/dashboard_content.h"
#include "app/family/dashboard/shell/dashboard_navigation.h"
#include "app/family/dashboard/shell/dashboard_sidebar.h"
#include "app/family/dashboard/shell/theme_mode_choice.h"
#include "app/family/dashboard/state/dashboard_controller.h"
#include "app/family/dashboard/state/device_directory.h"
#include "app/family/dashboard/state/windows_family_home_state.h"

namespace orvanta::app {

DashboardScreen::DashboardScreen(DashboardController& controller, RelayPort& relay,
                                 ThemeModeChoice& themeMode, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      relay_(relay),
      themeMode_(themeMode),
      directory_(controller.directory()),
      navigation_(new DashboardNavigation(controller.state(), directory_, this)),
      appBar_(new DashboardAppBar(this)),
      lockPanel_(new LockPanel(this)),
      lockScreen_(new LockScreenController(controller, *lockPanel_)),
      layout_(new QWidget(this)),
      sidebar_(new DashboardSidebar(layout_)),
      divider_(new QWidget(layout_)),
      content_(new DashboardContent(
          controller.state(), *navigation_, [this](int section) { return sectionPage(section); },
          layout_)),
      bottomNavigation_(new BottomNavigation(layout_)) {
  setObjectName(QStringLiteral("dashboardScreen"));
  layout_->setObjectName(QStringLiteral("dashboardLayout"));
  divider_->setObjectName(QStringLiteral("sidebarDivider"));
  divider_->setFixedWidth(1);
  divider_->setAttribute(Qt::WA_StyledBackground);
  auto* grid = new QGridLayout(layout_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  grid->addWidget(sidebar_, 0, 0);
  grid->addWidget(divider_, 0, 1);
  grid->addWidget(content_, 0, 2);
  grid->addWidget(bottomNavigation_, 1, 0, 1, 3);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(0, 1);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(appBar_);
  column->addWidget(lockPanel_, 1);
  column->addWidget(layout_, 1);

  connect(appBar_, &DashboardAppBar::activityReportRequested, this,
          [this] { navigation_->openWindowsActivityReport(); });
  connect(appBar_, &DashboardAppBar::refreshRequested, this, [this] { controller_.refresh(); });
  connect(appBar_, &DashboardAppBar::themeModeChosen, this, [this](ThemeMode mode) {
    themeMode_.choose(mode);
    present();
  });
  connect(appBar_, &DashboardAppBar::lockRequested, this, &DashboardScreen::lockOrLeaveChildView);
  connect(sidebar_, &DashboardSidebar::sectionChosen, navigation_,
          &DashboardNavigation::chooseSection);
  connect(bottomNavigation_, &BottomNavigation::sectionChosen, navigation_,
          &DashboardNavigation::chooseSection);
  connect(sidebar_, &DashboardSidebar::remoteChosen, navigation_,
          &DashboardNavigation::chooseRemote);
  connect(sidebar_, &DashboardSidebar::androidChosen, navigation_,
          &DashboardNavigation::chooseAndroid);
  connect(sidebar_, &DashboardSidebar::linkRemoteRequested, this,
          [this] { linkEmployeeDialog(this, controller_, relay_); });
  connect(sidebar_, &DashboardSidebar::linkAndroidRequested, this,
          [this] { linkAndroidDialog(this, controller_); });
  connect(&controller_.state(), &WindowsFamilyHomeState::changed, this, &DashboardScreen::present);
  connect(&directory_, &DeviceDirectory::changed, this, &DashboardScreen::present);
  onThemeChange(divider_, [this] {
    divider_->setStyleSheet(QStringLiteral("background: %1")
                                .arg(styleColor(FamilyTheme::instance().colors().outlineVariant)));
  });
  present();
}

void DashboardScreen::present() {
  const WindowsFamilyHomeState& state = controller_.state();
  const bool unlocked = DashboardNavigation::unlocked(state);
  const bool open = unlocked || state.childView();
  appBar_->present(open, themeMode_.mode());
  lockPanel_->setVisible(!open);
  layout_->setVisible(open);
  if (!open) {
    lockPanel_->showState(state);
    return;
  }
  sidebar_->present(state, directory_, unlocked);
  bottomNavigation_->present(state.section());
  content_->present();
  placeForWidth();
}

void DashboardScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeForWidth();
}

void DashboardScreen::placeForWidth() {
  wide_ = width() >= kWideFrom;
  sidebar_->setVisible(wide_);
  divider_->setVisible(wide_);
  bottomNavigation_->setVisible(!wide_);
}

void DashboardScreen::lockOrLeaveChildView() {
  WindowsFamilyHomeState& state = controller_.state();
  if (state.childView()) {
    // Back to the lock screen; the service is not asked.
    state.setChildView(false);
    state.rebuild();
    return;
  }
  lockScreen_->lockDashboard();
}

QWidget* DashboardScreen::sectionPage(int section) {
  if (section == WindowsFamilyHomeState::kOverview) return new OverviewSection(controller_.state());
  if (section == WindowsFamilyHomeState::kAppControls) {
    auto* page = new AppControlsSection(controller_);
    page->showState(controller_.state());
    connect(&controller_.state(), &WindowsFamilyHomeState::changed, page,
            [this, page] { page->showState(controller_.state()); });
    return page;
  }
  return new DeviceControlsPage(controller_);
}

}  // namespace orvanta::app
