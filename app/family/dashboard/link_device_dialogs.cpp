#include "app/family/dashboard/link_device_dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/family/dashboard/dashboard_controller.h"
#include "app/family/dashboard/device_directory.h"
#include "app/family/dashboard/dialog_parts.h"
#include "app/family/dashboard/dialogs.h"
#include "app/family/dashboard/download_button.h"
#include "app/family/dashboard/family_theme.h"
#include "app/family/dashboard/text_styles.h"
#include "app/family/desktop_device_store.h"
#include "app/family/remote_device_relay_client.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

constexpr int kDialogWidth = 420;
constexpr int kFieldGap = 12;
constexpr int kErrorGap = 10;

// A labelled one-line field added to `column`.
QLineEdit* addField(QVBoxLayout* column, const char* name, const QString& label, QWidget* parent) {
  auto* caption = new QLabel(label, parent);
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  field->setAccessibleName(label);
  caption->setBuddy(field);
  column->addWidget(caption);
  column->addWidget(field);
  onThemeChange(caption, [caption] {
    styleLabel(caption, TextStyle::Small, QFont::Medium,
               FamilyTheme::instance().colors().onSurfaceVariant);
  });
  return field;
}

QLabel* errorLine(QWidget* parent) {
  auto* error = new QLabel(parent);
  error->setObjectName(QStringLiteral("linkError"));
  error->setWordWrap(true);
  error->hide();
  onThemeChange(error, [error] {
    styleLabel(error, TextStyle::Small, QFont::Normal, FamilyTheme::instance().colors().error);
  });
  return error;
}

void showError(QLabel* error, const QString& text) {
  error->setText(text);
  error->setVisible(!text.isEmpty());
}

// Steps 2 to 6 of linking a PC: admin id, claim, store, then the dashboard's lists and
// selection while it lives. The link runs on when the dialog is dismissed meanwhile.
QCoro::Task<> linkConnected(QPointer<LinkConnectedDeviceDialog> dialog,
                            QPointer<DashboardController> dashboard,
                            QPointer<DeviceDirectory> directory, QString name, QString code) {
  try {
    auto admin = DesktopDeviceStore::getOrCreateAdminId();
    const QString adminId = co_await admin;
    auto claim = RemoteDeviceRelayClient::claimWithCode(adminId, code, name);
    const LinkedRemoteDevice pc = co_await claim;
    if (!directory) co_return;
    auto linked = directory->linkRemote(pc);
    co_await linked;
    if (!dashboard || !directory) co_return;
    WindowsFamilyHomeState& state = dashboard->state();
    state.setRemoteDevices(directory->remoteDevices());
    state.setSelectedRemoteId(pc.deviceId);
    state.setSelectedAndroidToken(std::nullopt);
    state.rebuild();
    if (dialog) dialog->accept();
  } catch (const AppError& error) {
    if (dialog) {
      dialog->setBusy(false);
      dialog->setError(error.text());
    }
  }
}

QCoro::Task<> linkAndroid(QPointer<LinkAndroidDeviceDialog> dialog,
                          QPointer<DashboardController> dashboard,
                          QPointer<DeviceDirectory> directory, QString name, QString token) {
  token = token.trimmed();
  if (token.isEmpty() || !directory) co_return;
  name = name.trimmed();
  const LinkedAndroidDevice phone{token, name.isEmpty() ? QStringLiteral("Android Device") : name,
                                  0, false};
  try {
    auto linked = directory->linkAndroid(phone);
    co_await linked;
  } catch (const AppError& error) {
    if (dialog) dialog->setError(error.text());
    co_return;
  }
  if (!dashboard || !directory) co_return;
  WindowsFamilyHomeState& state = dashboard->state();
  state.setAndroidDevices(directory->androidDevices());
  state.setSelectedAndroidToken(token);
  state.setSelectedRemoteId(std::nullopt);
  state.rebuild();
  if (dialog) dialog->accept();
}

}  // namespace

LinkConnectedDeviceDialog::LinkConnectedDeviceDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("linkConnectedDeviceDialog"));
  setWindowTitle(QStringLiteral("Link Connected Device"));
  setFixedWidth(kDialogWidth);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(4);
  column->addWidget(newDialogTitle(windowTitle(), this));
  column->addSpacing(kFieldGap);
  name_ = addField(column, "deviceNameField", QStringLiteral("Device / Person Name"), this);
  column->addSpacing(kFieldGap);
  code_ = addField(column, "deviceCodeField", QStringLiteral("Device Code or Pairing JSON"), this);
  column->addSpacing(kErrorGap);
  error_ = errorLine(this);
  column->addWidget(error_);
  auto* buttons = new QDialogButtonBox(this);
  cancel_ = addDialogButton(buttons, QStringLiteral("Cancel"), QDialogButtonBox::RejectRole,
                            "cancelButton");
  link_ = addDialogButton(buttons, QStringLiteral("Link Device"), QDialogButtonBox::AcceptRole,
                          "linkButton");
  column->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::accepted, this, &LinkConnectedDeviceDialog::linkRequested);
}

QString LinkConnectedDeviceDialog::name() const {
  return name_->text();
}
QString LinkConnectedDeviceDialog::code() const {
  return code_->text();
}

void LinkConnectedDeviceDialog::setBusy(bool busy) {
  busy_ = busy;
  cancel_->setEnabled(!busy);
  link_->setEnabled(!busy);
  link_->setText(busy ? QStringLiteral("Linking...") : QStringLiteral("Link Device"));
}

void LinkConnectedDeviceDialog::setError(const QString& text) {
  showError(error_, text);
}

LinkAndroidDeviceDialog::LinkAndroidDeviceDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("linkAndroidDeviceDialog"));
  setWindowTitle(QStringLiteral("Link Android Device"));
  setFixedWidth(kDialogWidth);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(4);
  column->addWidget(newDialogTitle(windowTitle(), this));
  column->addSpacing(kFieldGap);
  name_ = addField(column, "deviceNameField", QStringLiteral("Device / Person Name"), this);
  column->addSpacing(kFieldGap);
  token_ = addField(column, "androidTokenField", QStringLiteral("Android Device Token"), this);
  column->addSpacing(kErrorGap);
  auto* download = new OrvantaNestDownloadButton(QStringLiteral("Android"), this);
  column->addWidget(download, 0, Qt::AlignLeft);
  error_ = errorLine(this);
  column->addWidget(error_);
  auto* buttons = new QDialogButtonBox(this);
  addDialogButton(buttons, QStringLiteral("Cancel"), QDialogButtonBox::RejectRole, "cancelButton");
  addDialogButton(buttons, QStringLiteral("Link Android"), QDialogButtonBox::AcceptRole,
                  "linkButton");
  column->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::accepted, this, &LinkAndroidDeviceDialog::linkRequested);
}

QString LinkAndroidDeviceDialog::name() const {
  return name_->text();
}
QString LinkAndroidDeviceDialog::token() const {
  return token_->text();
}
void LinkAndroidDeviceDialog::setError(const QString& text) {
  showError(error_, text);
}

QCoro::Task<> linkEmployeeDialog(QWidget* parent, DashboardController& dashboard,
                                 DeviceDirectory& directory) {
  auto* dialog = new LinkConnectedDeviceDialog(parent);
  QPointer<DashboardController> dashboardGuard(&dashboard);
  QPointer<DeviceDirectory> directoryGuard(&directory);
  QObject::connect(dialog, &LinkConnectedDeviceDialog::linkRequested, dialog, [=] {
    if (dialog->busy()) return;
    dialog->setBusy(true);
    dialog->setError(QString());
    QCoro::connect(
        linkConnected(dialog, dashboardGuard, directoryGuard, dialog->name(), dialog->code()),
        directoryGuard.data(), [] {});
  });
  auto shown = Dialogs::run(dialog);
  co_await shown;
}

QCoro::Task<> linkAndroidDialog(QWidget* parent, DashboardController& dashboard,
                                DeviceDirectory& directory) {
  auto* dialog = new LinkAndroidDeviceDialog(parent);
  QPointer<DashboardController> dashboardGuard(&dashboard);
  QPointer<DeviceDirectory> directoryGuard(&directory);
  QObject::connect(dialog, &LinkAndroidDeviceDialog::linkRequested, dialog, [=] {
    QCoro::connect(
        linkAndroid(dialog, dashboardGuard, directoryGuard, dialog->name(), dialog->token()),
        directoryGuard.data(), [] {});
  });
  auto shown = Dialogs::run(dialog);
  co_await shown;
}

}  // namespace orvanta::app
