#include "app/family/dashboard/remote_view_stand_ins.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/family/dashboard/dialogs.h"
#include "app/family/dashboard/family_theme.h"
#include "app/family/dashboard/plain_label.h"
#include "app/family/dashboard/snack_bar.h"
#include "app/family/dashboard/text_styles.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

// A failed unlink leaves the device shown; its message goes to the snack bar.
QCoro::Task<> unlinkAndReport(QPointer<QWidget> view, UnlinkCallback onUnlink) {
  try {
    co_await onUnlink();
  } catch (const AppError& error) {
    if (view) SnackBar::showError(view, error);
  }
}

}  // namespace

DeviceViewStandIn::DeviceViewStandIn(const QString& objectName, UnlinkCallback onUnlink,
                                     QWidget* parent)
    : QWidget(parent), onUnlink_(std::move(onUnlink)), nameLabel_(newPlainLabel(this)) {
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

WindowsRemoteControlView::WindowsRemoteControlView(
    LinkedRemoteDevice device, bool /*hourlyAutoSync*/,
    std::function<void(LinkedRemoteDevice)> /*onDeviceChanged*/, UnlinkCallback onUnlink,
    QWidget* parent)
    : DeviceViewStandIn(QStringLiteral("remoteControlView"), std::move(onUnlink), parent) {
  setDevice(std::move(device), false);
}

void WindowsRemoteControlView::setDevice(LinkedRemoteDevice device, bool /*hourlyAutoSync*/) {
  device_ = std::move(device);
  setName(device_.name);
}

QCoro::Task<> WindowsRemoteControlView::openActivityReport() {
  // No status is loaded yet: today's total is the record's own.
  return ActivityReportService::showShareReportSheet(this, {}, {}, 0, device_.name,
                                                     static_cast<int>(device_.screenSeconds / 60));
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

ShareReportSheet::ShareReportSheet(QList<AppRuleRecord> apps, QStringList blockedSites,
                                   int dailyLimitMinutes, const QString& deviceName,
                                   int todayMinutes, QWidget* parent)
    : QDialog(parent),
      apps_(std::move(apps)),
      blockedSites_(std::move(blockedSites)),
      dailyLimitMinutes_(dailyLimitMinutes),
      todayMinutes_(todayMinutes) {
  setObjectName(QStringLiteral("shareReportSheet"));
  const QString title = QStringLiteral("Share Activity Report - ") + deviceName;
  setWindowTitle(title);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 20);
  column->setSpacing(14);
  auto* heading = newPlainLabel(title, this);
  heading->setObjectName(QStringLiteral("sheetTitle"));
  column->addWidget(heading);

  auto* periods = new QHBoxLayout;
  auto* group = new QButtonGroup(this);
  for (const char* period : {"Today", "7 Days", "30 Days", "Custom"}) {
    auto* choice = new QPushButton(QString::fromUtf8(period), this);
    choice->setObjectName(QStringLiteral("period ") + choice->text());
    choice->setCheckable(true);
    choice->setProperty("compact", true);
    // The chosen period is tonal, the others outlined.
    connect(choice, &QPushButton::toggled, choice, [choice](bool on) {
      choice->setProperty("variant", on ? QStringLiteral("tonal") : QStringLiteral("outlined"));
      choice->style()->unpolish(choice);
      choice->style()->polish(choice);
    });
    choice->setProperty("variant", QStringLiteral("outlined"));
    group->addButton(choice);
    periods->addWidget(choice);
  }
  group->buttons().first()->setChecked(true);
  column->addLayout(periods);

  auto* note = newPlainLabel(this);
  note->setObjectName(QStringLiteral("exportNote"));
  note->setWordWrap(true);
  auto* actions = new QHBoxLayout;
  for (const char* format : {"CSV", "PDF"}) {
    auto* share = new QPushButton(QStringLiteral("Share ") + QString::fromUtf8(format), this);
    share->setObjectName(QStringLiteral("share") + QString::fromUtf8(format));
    connect(share, &QPushButton::clicked, note, [note, format] {
      note->setText(QString::fromUtf8(format) +
                    QStringLiteral(" export is not available yet in this version."));
    });
    actions->addWidget(share);
  }
  column->addLayout(actions);
  column->addWidget(note);
  onThemeChange(this, [heading, note] {
    const FamilyColors& c = FamilyTheme::instance().colors();
    styleLabel(heading, TextStyle::TitleMedium, QFont::Bold, c.onSurface);
    styleLabel(note, TextStyle::Body, QFont::Normal, c.onSurfaceVariant);
  });
}

QCoro::Task<> ActivityReportService::showShareReportSheet(QWidget* context,
                                                          QList<AppRuleRecord> apps,
                                                          QStringList blockedSites,
                                                          int dailyLimitMinutes, QString deviceName,
                                                          int todayMinutes) {
  auto* sheet = new ShareReportSheet(std::move(apps), std::move(blockedSites), dailyLimitMinutes,
                                     deviceName, todayMinutes, context);
  co_await Dialogs::run(sheet);
}

}  // namespace orvanta::app
