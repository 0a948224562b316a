#include "app/family/remote/phone/windows_android_control_view.h"

#include <QVBoxLayout>

#include "app/family/dashboard/kit/snack_bar.h"
#include "app/family/remote/phone/android_control_screen.h"
#include "app/family/remote/phone/phone_screen_values.h"
#include "app/family/remote/reports/activity_report_service.h"

namespace orvanta::app {

QList<AppRuleRecord> phoneReportRecords(const PhoneViewFields& fields) {
  QList<AppRuleRecord> records;
  for (const Json& app : fields.apps) {
    AppRuleRecord record;
    record.packageName = appPackage(app);
    const QString name = app.is_object() && app.contains("appName") && app["appName"].is_string()
                             ? toQString(app["appName"].get<std::string>())
                             : QString();
    record.displayName = name.isEmpty() ? record.packageName : name;
    const QString category =
        app.is_object() && app.contains("category") && app["category"].is_string()
            ? toQString(app["category"].get<std::string>())
            : QString();
    record.category = category.isEmpty() ? QStringLiteral("General") : category;
    record.dailyLimitMinutes = wholeMember(app, "dailyLimitMinutes");
    record.usedMinutes = wholeMember(app, "usedMinutes");
    record.isBlocked = isTrueMember(app, "isBlocked");
    records.append(record);
  }
  return records;
}

WindowsAndroidControlView::WindowsAndroidControlView(
    LinkedAndroidDevice device, std::function<void(LinkedAndroidDevice)> onDeviceChanged,
    UnlinkCallback onUnlink, QWidget* parent)
    : QWidget(parent),
      dialogs_(this),
      state_(PhoneViewPorts{relay_, store_}, std::move(device)),
      actions_(state_, dialogs_, [this](const QString& text) { SnackBar::show(this, text); }),
      screen_(new AndroidControlScreen(state_, actions_, std::move(onUnlink), {}, this)) {
  setObjectName(QStringLiteral("androidControlView"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(screen_);
  connect(&state_, &WindowsAndroidControlViewState::deviceChanged, this,
          [changed = std::move(onDeviceChanged)](const LinkedAndroidDevice& phone) {
            if (changed) changed(phone);
          });
  connect(&state_, &WindowsAndroidControlViewState::snackRequested, this,
          [this](const QString& text) { SnackBar::show(this, text); });
}

void WindowsAndroidControlView::setDevice(LinkedAndroidDevice device) {
  state_.showDevice(std::move(device));
  screen_->present();
}

QCoro::Task<> WindowsAndroidControlView::openActivityReport() {
  const PhoneViewFields& f = state_.fields();
  const PhoneScreenValues values = PhoneScreenValues::of(f, QDateTime::currentDateTime());
  // The report totals the apps' minutes even when the phone reported its own screen minutes.
  return ActivityReportService::showShareReportSheet(
      this, phoneReportRecords(f), f.blockedWebsites, static_cast<int>(f.dailyAllowedMinutes),
      state_.device().name, static_cast<int>(values.totalAppMinutes));
}

}  // namespace orvanta::app
