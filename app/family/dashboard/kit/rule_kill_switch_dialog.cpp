#include "app/family/dashboard/kit/rule_kill_switch_dialog.h"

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
constexpr int kWidth = 420;

RuleKillSwitchDialog::RuleKillSwitchDialog(KillSwitchAppList apps, const QString& deviceName,
                                           int availableEvents, std::size_t appsByteLimit,
                                           QWidget* parent)
    : QDialog(parent), picks_(std::move(apps), availableEvents, appsByteLimit) {
  setObjectName(QStringLiteral("ruleKillSwitchDialog"));
  setWindowTitle(QStringLiteral("Add a kill switch?"));

  auto* content = new QWidget();
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(dialogHeading(windowTitle(), content));
  QLabel* device = bodyText(deviceName, content);
  device->setObjectName(QStringLiteral("deviceNameText"));
  onThemeChange(device, [device] {
    styleLabel(device, TextStyle::TitleMedium, QFont::DemiBold,
               FamilyTheme::instance().colors().onSurface);
  });
  layout->addWidget(device);
  layout->addWidget(mutedText(QStringLiteral("Selected apps lock while bedtime/outside-hours "
                                             "apply, or until local midnight for daily limits."),
                              content));

  for (const KillSwitchTrigger event : picks_.offeredEvents()) {
    const QString name = QStringLiteral("event%1").arg(static_cast<int>(event));
    if (!picks_.severalEvents()) {
      auto* text = bodyText(killSwitchTriggerLabel(event), content);
      text->setObjectName(name + QStringLiteral("Text"));
      layout->addWidget(text);
      continue;
    }
    auto* box =
        themedCheckBox(killSwitchTriggerLabel(event), name + QStringLiteral("Box"), content);
    box->setChecked(picks_.isEventChosen(event));
    layout->addWidget(box);
    connect(box, &QCheckBox::toggled, this, [this, event](bool on) {
      picks_.setEventChosen(event, on);
      showState();
    });
  }

  auto* divider = new QFrame(content);
  divider->setFrameShape(QFrame::HLine);
  layout->addWidget(divider);

  const KillSwitchAppList& choosable = picks_.apps();
  if (choosable.isEmpty()) {
    auto* none = bodyText(QStringLiteral("Sync this device to load its app list."), content);
    none->setObjectName(QStringLiteral("noAppsText"));
    layout->addWidget(none);
  } else if (choosable.size() == 1) {
    auto* only = bodyText(choosable.front().label, content);
    only->setObjectName(QStringLiteral("onlyAppText"));
    layout->addWidget(only);
  } else {
    layout->addWidget(bodyText(QStringLiteral("Select apps"), content));
    for (const KillSwitchApp& app : choosable) {
      auto* box = themedCheckBox(app.label, QStringLiteral("appBox:") + app.id, content);
      layout->addWidget(box);
      appBoxes_.append({app.id, box});
      connect(box, &QCheckBox::toggled, this, [this, id = app.id](bool on) {
        picks_.setAppChosen(id, on);
        showState();
      });
    }
  }
  layout->addStretch();

  auto* ruleOnly =
      actionButton(QStringLiteral("Save rule only"), "saveRuleOnlyButton", "text", this);
  save_ =
      actionButton(QStringLiteral("Save with kill switch"), "saveWithKillSwitchButton", "", this);
  connect(ruleOnly, &QPushButton::clicked, this, &QDialog::reject);
  connect(save_, &QPushButton::clicked, this, &QDialog::accept);
  layOutDialog(this, kWidth, content, {ruleOnly, save_});
  showState();
}

void RuleKillSwitchDialog::showState() {
  for (const auto& [id, box] : appBoxes_) {
    const QSignalBlocker quiet(box);
    box->setChecked(picks_.isAppChosen(id));
    box->setEnabled(picks_.canToggleApp(id));
  }
  save_->setEnabled(picks_.canSave());
}

QCoro::Task<std::optional<RuleKillSwitchChoice>> pickRuleKillSwitch(QWidget* parent,
                                                                    KillSwitchAppList apps,
                                                                    QString deviceName,
                                                                    int availableEvents,
                                                                    std::size_t appsByteLimit) {
  if (availableEvents == 0) co_return std::nullopt;
  QPointer<RuleKillSwitchDialog> dialog =
      new RuleKillSwitchDialog(std::move(apps), deviceName, availableEvents, appsByteLimit, parent);
  const int result = co_await Dialogs::run(dialog);
  if (result != QDialog::Accepted || dialog.isNull()) co_return std::nullopt;
  co_return dialog->choice();
}

}  // namespace orvanta::app
