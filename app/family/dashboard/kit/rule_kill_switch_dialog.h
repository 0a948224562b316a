#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QString>
#include <cstddef>
#include <optional>

#include "app/family/dashboard/kit/rule_kill_switch_picks.h"

class QCheckBox;
class QPushButton;

namespace orvanta::app {

// "Add a kill switch?": after a rule is saved on a linked device, which apps should lock when
// that rule applies. Accepted, `choice()` holds the apps in the order they were ticked.
class RuleKillSwitchDialog : public QDialog {
  Q_OBJECT

 public:
  RuleKillSwitchDialog(KillSwitchAppList apps, const QString& deviceName, int availableEvents,
                       std::size_t appsByteLimit, QWidget* parent = nullptr);

  RuleKillSwitchChoice choice() const { return picks_.choice(); }

 private:
  void showState();

  RuleKillSwitchPicks picks_;
  QList<QPair<QString, QCheckBox*>> appBoxes_;
  QPushButton* save_;
};

// None at once, without a dialog, when no event is available; otherwise the choice, or none for
// "Save rule only". `appsByteLimit`: kAndroidKillSwitchAppsBytes for a phone,
// kWindowsKillSwitchAppsBytes for a PC.
QCoro::Task<std::optional<RuleKillSwitchChoice>> pickRuleKillSwitch(QWidget* parent,
                                                                    KillSwitchAppList apps,
                                                                    QString deviceName,
                                                                    int availableEvents,
                                                                    std::size_t appsByteLimit);

}  // namespace orvanta::app
