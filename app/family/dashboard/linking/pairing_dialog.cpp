#include "app/family/dashboard/linking/pairing_dialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/copy_box.h"
#include "app/family/dashboard/kit/dialog_parts.h"
#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/download_button.h"
#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/kit/snack_bar.h"
#include "app/family/dashboard/kit/text_styles.h"
#include "app/family/dashboard/linking/pairing_qr.h"
#include "app/family/dashboard/linking/pairing_request.h"
#include "app/family/dashboard/linking/pairing_state.h"
#include "app/family/dashboard/state/dashboard_controller.h"

namespace orvanta::app {
namespace {

constexpr int kDialogWidth = 460;
constexpr int kAndroidQrPixels = 240;
constexpr int kDeviceCodeQrPixels = 180;
constexpr int kAndroidHeight = 600;
constexpr int kDeviceCodeHeight = 780;

// The QR code at the largest whole number of pixels per module that fits `pixels`.
QPixmap qrPixmap(const QString& text, int pixels) {
  const QImage modules = pairingQrImage(text, 1);
  if (modules.isNull()) return QPixmap();
  const int scale = std::max(1, pixels / modules.width());
  return QPixmap::fromImage(
      modules.scaled(modules.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// The dashboard's `_pairing` with its token of the moment; locked once the dashboard is gone.
QCoro::Task<Json> dashboardPairing(QPointer<DashboardController> dashboard, bool regenerate) {
  if (!dashboard) co_return pairing::lockedState();
  auto asked = requestPairing(dashboard->service(), dashboard->state().sessionToken(), regenerate);
  co_return co_await asked;
}

}  // namespace

PairingDialog::PairingDialog(PairingDialogState::PairingOperation pairing, bool deviceCodeMode,
                             QWidget* parent, const platform::Clock& clock)
    : QDialog(parent), state_(std::move(pairing), deviceCodeMode, clock) {
  setObjectName(QStringLiteral("pairingDialog"));
  setMinimumWidth(kDialogWidth);
  // Room for every box and the QR without scrolling, on a usual screen.
  resize(kDialogWidth + 60, deviceCodeMode ? kDeviceCodeHeight : kAndroidHeight);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setSpacing(12);
  title_ = dialogHeading(QString(), content);
  status_ = newPlainLabel(content);
  status_->setObjectName(QStringLiteral("pairingStatus"));
  status_->setWordWrap(true);
  download_ = new OrvantaNestDownloadButton(QStringLiteral("Android"), content);
  deviceIdBox_ = new CopyBox("deviceIdBox", QStringLiteral("Device ID"),
                             QStringLiteral("Copy Device ID"), 1, content);
  deviceCodeBox_ =
      new CopyBox("deviceCodeBox", QStringLiteral("Device Code (paste in Link Connected Device)"),
                  QStringLiteral("Copy Device Code"), 1, content);
  pairingJsonBox_ =
      new CopyBox("pairingJsonBox", QStringLiteral("Pairing JSON (paste in Link Connected Device)"),
                  QStringLiteral("Copy Pairing JSON"), 3, content);
  qr_ = newPlainLabel(content);
  qr_->setObjectName(QStringLiteral("pairingQr"));
  qr_->setAlignment(Qt::AlignHCenter);
  qr_->setAccessibleName(QStringLiteral("Pairing QR code"));
  for (QWidget* widget :
       {static_cast<QWidget*>(title_), static_cast<QWidget*>(status_), download_,
        static_cast<QWidget*>(deviceIdBox_), static_cast<QWidget*>(deviceCodeBox_),
        static_cast<QWidget*>(pairingJsonBox_), static_cast<QWidget*>(qr_)}) {
    column->addWidget(widget);
  }
  column->setAlignment(download_, Qt::AlignLeft);
  column->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);

  auto* buttons = new QDialogButtonBox;
  regenerate_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
  regenerate_->setObjectName(QStringLiteral("regenerateButton"));
  addDialogButton(buttons, QStringLiteral("Close"), QDialogButtonBox::RejectRole, "closeButton");
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(scroll, 1);
  outer->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(regenerate_, &QPushButton::clicked, this, [this] { poll(true); });
  for (CopyBox* box : {deviceIdBox_, deviceCodeBox_, pairingJsonBox_}) {
    connect(box, &CopyBox::copyRequested, this, [this, box](const QString& text) {
      copy(text, box == deviceIdBox_     ? QStringLiteral("Device ID copied")
                 : box == deviceCodeBox_ ? QStringLiteral("Device code copied")
                                         : QStringLiteral("Pairing code copied"));
    });
  }
  connect(&state_, &PairingDialogState::changed, this, [this] { present(); });
  onThemeChange(this, [this] {
    styleLabel(status_, TextStyle::Body, QFont::Normal,
               FamilyTheme::instance().colors().onSurfaceVariant);
  });

  present();
  poll(false);
  pollTimer_ = startPeriodicTimer(kPollInterval, this, [this] { poll(false); });
}

void PairingDialog::poll(bool generate) {
  // A press or tick while an update runs is dropped by the update itself.
  QCoro::connect(state_.update(generate), this, [] {});
}

void PairingDialog::present() {
  const PairingView view = state_.view();
  setWindowTitle(view.title);
  title_->setText(view.title);
  status_->setText(view.statusLine);
  download_->setVisible(view.showsDownloadButton);
  deviceIdBox_->setText(view.deviceId);
  deviceIdBox_->setVisible(!view.deviceId.isEmpty());
  deviceCodeBox_->setText(view.deviceCode);
  deviceCodeBox_->setVisible(!view.deviceCode.isEmpty());
  pairingJsonBox_->setText(view.pairingJson);
  pairingJsonBox_->setVisible(!view.pairingJson.isEmpty());
  if (view.qrText != qrText_) {
    qrText_ = view.qrText;
    const int pixels = state_.deviceCodeMode() ? kDeviceCodeQrPixels : kAndroidQrPixels;
    qr_->setPixmap(qrText_.isEmpty() ? QPixmap() : qrPixmap(qrText_, pixels));
  }
  qr_->setVisible(!qrText_.isEmpty());
  regenerate_->setVisible(view.showsRegenerateButton);
  regenerate_->setText(view.regenerateLabel);
  regenerate_->setAccessibleName(view.regenerateLabel);
  regenerate_->setEnabled(view.regenerateEnabled);
}

void PairingDialog::copy(const QString& text, const QString& message) {
  QGuiApplication::clipboard()->setText(text);
  copied_ = text;
  SnackBar::show(this, message);
}

void PairingDialog::done(int result) {
  pollTimer_.reset();
  state_.close();
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!copied_.isEmpty() && clipboard->text() == copied_) clipboard->clear();
  copied_.clear();
  QDialog::done(result);
}

QCoro::Task<> openPairingDialog(QWidget* parent, DashboardController& dashboard,
                                bool deviceCodeMode) {
  QPointer<DashboardController> guard(&dashboard);
  auto* dialog =
      new PairingDialog([guard](bool regenerate) { return dashboardPairing(guard, regenerate); },
                        deviceCodeMode, parent);
  auto shown = Dialogs::run(dialog);
  co_await shown;
}

}  // namespace orvanta::app
