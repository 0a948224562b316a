#include "app/family/dashboard/linking/link_device_dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/dialog_parts.h"
#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/download_button.h"
#include "app/family/dashboard/ports/relay_port.h"
#include "app/family/dashboard/state/dashboard_controller.h"
#include "app/family/desktop_device_store.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

constexpr int kDialogWidth = 420;
constexpr int kFieldGap = 12;
constexpr int kErrorGap = 10;

// Steps 2 to 6 of linking a PC: admin id, claim, store through the directory, then the
// selection while the dashboard lives. The link runs on when the dialog is dismissed meanwhile.
QCoro::Task<> linkConnected(QPointer<LinkConnectedDeviceDialog> dialog,
                            QPointer<DashboardController> dashboard, RelayPort& relay, QString name,
                            QString code) {
  try {
    auto admin = DesktopDeviceStore::getOrCreateAdminId();
    const QString adminId = co_await admin;
    auto claim = relay.claimWithCode(adminId, code, name);
    const LinkedRemoteDevice pc = co_await claim;
    if (!dashboard) co_return;
    auto linked = dashboard->directory().linkRemote(pc);
    co_await linked;
    if (!dashboard) co_return;
    WindowsFamilyHomeState& state = dashboard->state();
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
                          QPointer<DashboardController> dashboard, QString name, QString token) {
  token = token.trimmed();
  if (token.isEmpty() || !dashboard) co_return;
  name = name.trimmed();
  const LinkedAndroidDevice phone{token, name.isEmpty() ? QStringLiteral("Android Device") : name,
                                  0, false};
  try {
    auto linked = dashboard->directory().linkAndroid(phone);
    co_await linked;
  } catch (const AppError& error) {
    if (dialog) dialog->setError(error.text());
    co_return;
  }
  if (!dashboard) co_return;
  WindowsFamilyHomeState& state = dashboard->state();
  state.setSelectedAndroidToken(token);
  state.setSelectedRemoteId(std::nullopt);
  state.rebuild();
  if (dialog) dialog->accept();
}

}  // namespace

LinkDeviceDialog::LinkDeviceDialog(const char* objectName, const QString& title,
                                   const char* fieldName, const QString& fieldCaption,
                                   const QString& linkLabel, bool withAndroidDownload,
                                   QWidget* parent)
    : QDialog(parent) {
  setObjectName(QLatin1String(objectName));
  setWindowTitle(title);
  setFixedWidth(kDialogWidth);
  auto* column = new QVBoxLayout(this);
  column->setSpacing(4);
  column->addWidget(dialogHeading(title, this));
  column->addSpacing(kFieldGap);
  auto* name = new QLineEdit(this);
  name->setObjectName(QStringLiteral("deviceNameField"));
  name_ = addLabelledField(column, name, QStringLiteral("Device / Person Name"));
  column->addSpacing(kFieldGap);
  auto* field = new QLineEdit(this);
  field->setObjectName(QLatin1String(fieldName));
  field_ = addLabelledField(column, field, fieldCaption);
  column->addSpacing(kErrorGap);
  if (withAndroidDownload)
    column->addWidget(new OrvantaNestDownloadButton(QStringLiteral("Android"), this), 0,
                      Qt::AlignLeft);
  error_ = newErrorLine("linkError", this);
  column->addWidget(error_);
  auto* buttons = new QDialogButtonBox(this);
  cancel_ = addDialogButton(buttons, QStringLiteral("Cancel"), QDialogButtonBox::RejectRole,
                            "cancelButton");
  link_ = addDialogButton(buttons, linkLabel, QDialogButtonBox::AcceptRole, "linkButton");
  column->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::accepted, this, &LinkDeviceDialog::linkRequested);
}

QString LinkDeviceDialog::name() const {
  return name_->text();
}
QString LinkDeviceDialog::fieldText() const {
  return field_->text();
}
void LinkDeviceDialog::setError(const QString& text) {
  showErrorLine(error_, text);
}

LinkConnectedDeviceDialog::LinkConnectedDeviceDialog(QWidget* parent)
    : LinkDeviceDialog("linkConnectedDeviceDialog", QStringLiteral("Link Connected Device"),
                       "deviceCodeField", QStringLiteral("Device Code or Pairing JSON"),
                       QStringLiteral("Link Device"), false, parent) {}

void LinkConnectedDeviceDialog::setBusy(bool busy) {
  busy_ = busy;
  cancel_->setEnabled(!busy);
  link_->setEnabled(!busy);
  link_->setText(busy ? QStringLiteral("Linking...") : QStringLiteral("Link Device"));
}

LinkAndroidDeviceDialog::LinkAndroidDeviceDialog(QWidget* parent)
    : LinkDeviceDialog("linkAndroidDeviceDialog", QStringLiteral("Link Android Device"),
                       "androidTokenField", QStringLiteral("Android Device Token"),
                       QStringLiteral("Link Android"), true, parent) {}

QCoro::Task<> linkEmployeeDialog(QWidget* parent, DashboardController& dashboard,
                                 RelayPort& relay) {
  auto* dialog = new LinkConnectedDeviceDialog(parent);
  QPointer<DashboardController> dashboardGuard(&dashboard);
  RelayPort* port = &relay;  // a port outlives the app's dialogs
  QObject::connect(dialog, &LinkConnectedDeviceDialog::linkRequested, dialog, [=] {
    if (dialog->busy()) return;
    dialog->setBusy(true);
    dialog->setError(QString());
    QCoro::connect(linkConnected(dialog, dashboardGuard, *port, dialog->name(), dialog->code()),
                   dashboardGuard.data(), [] {});
  });
  auto shown = Dialogs::run(dialog);
  co_await shown;
}

QCoro::Task<> linkAndroidDialog(QWidget* parent, DashboardController& dashboard) {
  auto* dialog = new LinkAndroidDeviceDialog(parent);
  QPointer<DashboardController> dashboardGuard(&dashboard);
  QObject::connect(dialog, &LinkAndroidDeviceDialog::linkRequested, dialog, [=] {
    QCoro::connect(linkAndroid(dialog, dashboardGuard, dialog->name(), dialog->token()),
                   dashboardGuard.data(), [] {});
  });
  auto shown = Dialogs::run(dialog);
  co_await shown;
}

}  // namespace orvanta::app
