/*
 * Shows a device's name beside an unlink button and opens the activity report for that device. The
 * base widget holds the label and the unlink callback; the view derived from it holds the device
 * record and passes the name up through setName.
 */
#include "app/family/remote/remote_view_stand_ins.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/text_styles.h"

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
  // The colour is read inside the callback, so each run takes the theme's current colour, not one
  // captured at construction.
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

WindowsRemoteControlView::WindowsRemoteControlView(
    LinkedRemoteDevice device, bool /*hourlyAutoSync*/,
    std::function<void(LinkedRemoteDevice)> /*onDeviceChanged*/, UnlinkCallback onUnlink,
    QWidget* parent)
    : DeviceViewStandIn(QStringLiteral("remoteControlView"), std::move(onUnlink), parent) {
  // The first record takes the same path as later ones, so device_ and the label are set together.
  setDevice(std::move(device), false);
}

void WindowsRemoteControlView::setDevice(LinkedRemoteDevice device, bool /*hourlyAutoSync*/) {
  // The record is stored first and the name read from device_, because the parameter has been
  // moved from by then.
  device_ = std::move(device);
  setName(device_.name);
}

QCoro::Task<> WindowsRemoteControlView::openActivityReport() {
  // No status is loaded yet: today's total is the record's own.
  return ActivityReportService::showShareReportSheet(this, {}, {}, 0, device_.name,
                                                     static_cast<int>(device_.screenSeconds / 60));
}

}  // namespace orvanta::app
