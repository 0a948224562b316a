#include "app/family/dashboard/app_kill_switch_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/family/dashboard/dialogs.h"

namespace orvanta::app {
namespace {

QLabel* wrappedLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

AppKillSwitchDialog::AppKillSwitchDialog(const QString& appLabel, const QString& deviceName,
                                         std::int64_t lockedUntil, int triggers, QWidget* parent)
    : QDialog(parent), triggers_(triggers & kAllKillSwitchTriggers) {
  setObjectName(QStringLiteral("appKillSwitchDialog"));
  const QString title = QStringLiteral("Kill switch for ") + appLabel;
  setWindowTitle(title);
  const bool locked = isAppKillSwitchLocked(Json(lockedUntil));

  auto* content = new QWidget();
  auto* layout = new QVBoxLayout(content);
  auto* heading = wrappedLabel(title, content);
  heading->setObjectName(QStringLiteral("dialogTitle"));
  layout->addWidget(heading);
  layout->addWidget(wrappedLabel(QString::fromUtf8("Device · ") + deviceName, content));
  auto* explanation = wrappedLabel(
      locked ? QStringLiteral("This app is currently locked by its kill switch.")
             : QStringLiteral("Manual activation locks until local midnight. Bedtime and "
                              "allowed-hours triggers auto-deactivate when their window ends."),
      content);
  explanation->setObjectName(QStringLiteral("lockStateText"));
  layout->addWidget(explanation);

  activateNow_ = new QCheckBox(QStringLiteral("Activate now"), content);
  activateNow_->setObjectName(QStringLiteral("activateNowBox"));
  activateNow_->setEnabled(!locked);
  layout->addWidget(activateNow_);
  connect(activateNow_, &QCheckBox::toggled, this, [this](bool on) {
    lockNow_ = on;
    showState();
  });

  auto* divider = new QFrame(content);
  divider->setFrameShape(QFrame::HLine);
  layout->addWidget(divider);
  layout->addWidget(new QLabel(QStringLiteral("Activate automatically"), content));
  for (const KillSwitchTrigger trigger : kKillSwitchTriggers) {
    auto* box = new QCheckBox(killSwitchTriggerLabel(trigger), content);
    box->setObjectName(QStringLiteral("triggerBox%1").arg(static_cast<int>(trigger)));
    box->setChecked((triggers_ & trigger) != 0);
    layout->addWidget(box);
    connect(box, &QCheckBox::toggled, this, [this, trigger](bool on) {
      triggers_ = on ? (triggers_ | trigger) : (triggers_ & ~trigger);
    });
  }
  layout->addWidget(wrappedLabel(
      QStringLiteral("Automatic triggers use the rules already set on this device."), content));
  layout->addStretch();

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);

  auto* buttons = new QDialogButtonBox(this);
  auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  cancel->setProperty("variant", QStringLiteral("text"));
  save_ = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
  save_->setObjectName(QStringLiteral("saveKillSwitchButton"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(scroll);
  outer->addWidget(buttons);
  showState();
}

void AppKillSwitchDialog::showState() {
  save_->setText(lockNow_ ? QStringLiteral("Lock until midnight")
                          : QStringLiteral("Save triggers"));
}

QCoro::Task<std::optional<AppKillSwitchChoice>> showAppKillSwitchDialog(
    QWidget* parent, QString appLabel, QString deviceName, std::int64_t lockedUntil, int triggers) {
  QPointer<AppKillSwitchDialog> dialog =
      new AppKillSwitchDialog(appLabel, deviceName, lockedUntil, triggers, parent);
  const int result = co_await Dialogs::run(dialog);
  if (result != QDialog::Accepted || dialog.isNull()) co_return std::nullopt;
  co_return dialog->choice();
}

}  // namespace orvanta::app
