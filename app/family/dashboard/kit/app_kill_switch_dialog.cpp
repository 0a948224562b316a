#include "app/family/dashboard/kit/app_kill_switch_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/family/dashboard/kit/dialog_parts.h"
#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/family_theme.h"

namespace orvanta::app {
constexpr int kWidth = 440;

AppKillSwitchDialog::AppKillSwitchDialog(const QString& appLabel, const QString& deviceName,
                                         std::int64_t lockedUntil, int triggers, QWidget* parent)
    : QDialog(parent), triggers_(triggers & kAllKillSwitchTriggers) {
  setObjectName(QStringLiteral("appKillSwitchDialog"));
  const QString title = QStringLiteral("Kill switch for ") + appLabel;
  setWindowTitle(title);
  const bool locked = isAppKillSwitchLocked(Json(lockedUntil));

  auto* content = new QWidget();
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(dialogHeading(title, content));
  layout->addWidget(
      mutedText(QString::fromUtf8("Device · ") + deviceName, content, TextStyle::Body));
  auto* explanation = bodyText(
      locked ? QStringLiteral("This app is currently locked by its kill switch.")
             : QStringLiteral("Manual activation locks until local midnight. Bedtime and "
                              "allowed-hours triggers auto-deactivate when their window ends."),
      content);
  explanation->setObjectName(QStringLiteral("lockStateText"));
  layout->addWidget(explanation);

  activateNow_ =
      themedCheckBox(QStringLiteral("Activate now"), QStringLiteral("activateNowBox"), content);
  activateNow_->setEnabled(!locked);
  layout->addWidget(activateNow_);
  connect(activateNow_, &QCheckBox::toggled, this, [this](bool on) {
    lockNow_ = on;
    showState();
  });

  auto* divider = new QFrame(content);
  divider->setFrameShape(QFrame::HLine);
  layout->addWidget(divider);
  QLabel* automatic = bodyText(QStringLiteral("Activate automatically"), content);
  onThemeChange(automatic, [automatic] {
    styleLabel(automatic, TextStyle::TitleMedium, QFont::DemiBold,
               FamilyTheme::instance().colors().onSurface);
  });
  layout->addWidget(automatic);
  for (const KillSwitchTrigger trigger : kKillSwitchTriggers) {
    auto* box =
        themedCheckBox(killSwitchTriggerLabel(trigger),
                       QStringLiteral("triggerBox%1").arg(static_cast<int>(trigger)), content);
    box->setChecked((triggers_ & trigger) != 0);
    layout->addWidget(box);
    connect(box, &QCheckBox::toggled, this, [this, trigger](bool on) {
      triggers_ = on ? (triggers_ | trigger) : (triggers_ & ~trigger);
    });
  }
  layout->addWidget(mutedText(
      QStringLiteral("Automatic triggers use the rules already set on this device."), content));
  layout->addStretch();

  auto* cancel = actionButton(QStringLiteral("Cancel"), "cancelButton", "text", this);
  save_ = actionButton(QString(), "saveKillSwitchButton", "", this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(save_, &QPushButton::clicked, this, &QDialog::accept);
  layOutDialog(this, kWidth, content, {cancel, save_});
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
