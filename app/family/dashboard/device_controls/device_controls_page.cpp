#include "app/family/dashboard/device_controls/device_controls_page.h"

#include <QVBoxLayout>

#include "app/family/dashboard/device_controls/device_controls_controller.h"
#include "app/family/dashboard/device_controls/device_controls_section.h"
#include "app/family/dashboard/kit/dashboard_panel.h"
#include "app/family/dashboard/state/dashboard_controller.h"

namespace orvanta::app {

DeviceControlsPage::DeviceControlsPage(DashboardController& dashboard, QWidget* parent)
    : QWidget(parent), section_(new DeviceControlsSection) {
  setObjectName("deviceControlsPage");
  controller_ = new DeviceControlsController(dashboard, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new DashboardPanel(QStringLiteral("Device controls"),
                                       QStringLiteral("Lock this Windows session or check its "
                                                      "location."),
                                       section_, this));
  layout->addStretch();
  controller_->attach(section_);
  connect(&dashboard.state(), &WindowsFamilyHomeState::changed, this,
          &DeviceControlsPage::showState);
  connect(controller_, &DeviceControlsController::changed, this, &DeviceControlsPage::showState);
  showState();
}

void DeviceControlsPage::showState() {
  section_->show(controller_->view());
}

}  // namespace orvanta::app
