#include "app/family/dashboard/shell/windows_family_home.h"

#include <QVBoxLayout>

#include "app/family/dashboard/kit/snack_bar.h"
#include "app/family/dashboard/shell/dashboard_screen.h"
#include "app/family/dashboard/state/dashboard_controller.h"

namespace orvanta::app {

WindowsFamilyHome::WindowsFamilyHome(const AppPorts& ports, ThemeMode themeMode,
                                     std::function<void(ThemeMode)> onThemeModeChanged,
                                     QWidget* parent)
    : QWidget(parent),
      controller_(new DashboardController(ports.service, ports.location, this)),
      themeMode_(themeMode, std::move(onThemeModeChanged)),
      assetsPath_(ports.assetsPath) {
  setObjectName(QStringLiteral("familyHome"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new DashboardScreen(*controller_, ports.relay, themeMode_, this));
  connect(controller_, &DashboardController::message, this,
          [this](const QString& text) { SnackBar::show(this, text); });
  controller_->start();
}

WindowsFamilyHomeState& WindowsFamilyHome::state() {
  return controller_->state();
}

}  // namespace orvanta::app
