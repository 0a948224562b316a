#include "app/family/remote/remote_view_stand_ins.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/snack_bar.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/remote/unlink_action.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
DeviceViewStandIn::DeviceViewStandIn(const QString& objectName, UnlinkCallback onUnlink,
                                     QWidget* parent)
    : QWidget(parent), onUnlink_(std::move(onUnlink)), nameLabel_(new QLabel(this)) {
  setObjectName(objectName);
  nameLabel_->setObjectName(QStringLiteral("deviceName"));
  auto* unlink = new QPushButton(QStringLiteral("Unlink"), this);
  unlink->setObjectName(QStringLiteral("unlinkButton"));
  unlink->setAccessibleName(QStringLiteral("Unlink"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(nameLabel_, 1);
  row->addWidget(unlink);
  connect(unlink, &QPushButton::clicked, this, &DeviceViewStandIn::unlink);
  onThemeChange(this, [this] {
    styleLabel(nameLabel_, TextStyle::TitleLarge, QFont::Bold,
               FamilyTheme::instance().colors().onSurface);
  });
}

void DeviceViewStandIn::setName(const QString& name) {
  name_ = name;
  nameLabel_->setText(name);
}

void DeviceViewStandIn::unlink() {
  unlinkAndReport(this, onUnlink_);
}

WindowsAndroidControlView::WindowsAndroidControlView(
    LinkedAndroidDevice device, std::function<void(LinkedAndroidDevice)> /*onDeviceChanged*/,
    UnlinkCallback onUnlink, QWidget* parent)
    : DeviceViewStandIn(QStringLiteral("androidControlView"), std::move(onUnlink), parent) {
  setDevice(std::move(device));
}

void WindowsAndroidControlView::setDevice(LinkedAndroidDevice device) {
  device_ = std::move(device);
  setName(device_.name);
}

QCoro::Task<> WindowsAndroidControlView::openActivityReport() {
  return ActivityReportService::showShareReportSheet(this, {}, {}, 0, device_.name, 0);
}

}  // namespace orvanta::app
