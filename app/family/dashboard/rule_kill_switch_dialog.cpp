/*
 * Asks whether saving a rule should also lock chosen apps, and hands the answer back as an
 * optional choice. pickRuleKillSwitch builds the dialog, waits for it and returns the choice on
 * acceptance, or nullopt otherwise. The picks live in picks_, not in the check boxes: a toggle
 * writes to picks_, then showState copies the result back onto the app boxes and the save button.
 * A new control has to take the same path, or what is shown and what is returned drift apart.
 */
#include "app/family/dashboard/rule_kill_switch_dialog.h"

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

RuleKillSwitchDialog::RuleKillSwitchDialog(KillSwitchAppList apps, const QString& deviceName,
                                           int availableEvents, std::size_t appsByteLimit,
                                           QWidget* parent)
    : QDialog(parent), picks_(std::move(apps), availableEvents, appsByteLimit) {
  setObjectName(QStringLiteral("ruleKillSwitchDialog"));
  setWindowTitle(QStringLiteral("Add a kill switch?"));
  setFixedWidth(420);

  // Built without a parent because setWidget below hands it to the scroll area, which then owns
  // and deletes it with the labels and boxes inside.
  auto* content = new QWidget();
  auto* layout = new QVBoxLayout(content);
  auto* heading = wrappedLabel(windowTitle(), content);
  heading->setObjectName(QStringLiteral("dialogTitle"));
  layout->addWidget(heading);
  auto* device = wrappedLabel(deviceName, content);
  device->setObjectName(QStringLiteral("deviceNameText"));
  layout->addWidget(device);
  layout->addWidget(wrappedLabel(QStringLiteral("Selected apps lock while bedtime/outside-hours "
                                                "apply, or until local midnight for daily limits."),
                                 content));

  for (const KillSwitchTrigger event : picks_.offeredEvents()) {
    const QString name = QStringLiteral("event%1").arg(static_cast<int>(event));
    // When picks_ reports no choice between triggers, the trigger is plain text with no signal, so
    // this loop leaves picks_ as it was constructed.
    if (!picks_.severalEvents()) {
      auto* text = wrappedLabel(killSwitchTriggerLabel(event), content);
      text->setObjectName(name + QStringLiteral("Text"));
      layout->addWidget(text);
      continue;
    }
    auto* box = new QCheckBox(killSwitchTriggerLabel(event), content);
    box->setObjectName(name + QStringLiteral("Box"));
    // Set before the connect below, so this first tick does not run the slot: showState uses
    // save_, which is not created until later in the constructor.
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
    auto* none = wrappedLabel(QStringLiteral("Sync this device to load its app list."), content);
    none->setObjectName(QStringLiteral("noAppsText"));
    layout->addWidget(none);
  } else if (choosable.size() == 1) {
    // A single app gets a label instead of a box. appBoxes_ stays empty, as it does with no apps,
    // so showState then updates the save button alone.
    auto* only = wrappedLabel(choosable.front().label, content);
    only->setObjectName(QStringLiteral("onlyAppText"));
    layout->addWidget(only);
  } else {
    layout->addWidget(new QLabel(QStringLiteral("Select apps"), content));
    for (const KillSwitchApp& app : choosable) {
      auto* box = new QCheckBox(app.label, content);
      box->setObjectName(QStringLiteral("appBox:") + app.id);
      layout->addWidget(box);
      appBoxes_.append({app.id, box});
      connect(box, &QCheckBox::toggled, this, [this, id = app.id](bool on) {
        picks_.setAppChosen(id, on);
        showState();
      });
    }
  }
  layout->addStretch();

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);

  auto* buttons = new QDialogButtonBox(this);
  // Declining the kill switch has the reject role, so this button and the Escape key end the same
  // way: pickRuleKillSwitch returns nullopt.
  auto* ruleOnly =
      buttons->addButton(QStringLiteral("Save rule only"), QDialogButtonBox::RejectRole);
  ruleOnly->setObjectName(QStringLiteral("saveRuleOnlyButton"));
  ruleOnly->setProperty("variant", QStringLiteral("text"));
  save_ = buttons->addButton(QStringLiteral("Save with kill switch"), QDialogButtonBox::AcceptRole);
  save_->setObjectName(QStringLiteral("saveWithKillSwitchButton"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(scroll);
  outer->addWidget(buttons);
  showState();
}

void RuleKillSwitchDialog::showState() {
  for (const auto& [id, box] : appBoxes_) {
    // setChecked emits toggled when the value changes, which would call setAppChosen and then
    // showState again from inside this loop.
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
  // With no trigger there is nothing to ask, so no window opens; the caller gets the same nullopt
  // as for a declined dialog.
  if (availableEvents == 0) co_return std::nullopt;
  QPointer<RuleKillSwitchDialog> dialog =
      new RuleKillSwitchDialog(std::move(apps), deviceName, availableEvents, appsByteLimit, parent);
  const int result = co_await Dialogs::run(dialog);
  // The QPointer turns null if the dialog was destroyed during the wait, for instance along with
  // its parent, so it is tested before choice() is read.
  if (result != QDialog::Accepted || dialog.isNull()) co_return std::nullopt;
  co_return dialog->choice();
}

}  // namespace orvanta::app
