#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "app/family/dashboard/kit/kill_switch_apps.h"

class QCheckBox;
class QPushButton;

namespace orvanta::app {

// The kill switch of one app: lock it now until local midnight, and which triggers lock it
// automatically. Accepted, `choice()` is what the parent chose.
class AppKillSwitchDialog : public QDialog {
  Q_OBJECT

 public:
  // Only the four trigger bits are shown and kept: unknown bits would make the save refused.
  AppKillSwitchDialog(const QString& appLabel, const QString& deviceName, std::int64_t lockedUntil,
                      int triggers, QWidget* parent = nullptr);

  AppKillSwitchChoice choice() const { return {lockNow_, triggers_}; }

 private:
  void showState();

  bool lockNow_ = false;
  int triggers_;
  QCheckBox* activateNow_;
  QPushButton* save_;
};

// Opens the dialog; the choice, or none when cancelled or dismissed.
QCoro::Task<std::optional<AppKillSwitchChoice>> showAppKillSwitchDialog(
    QWidget* parent, QString appLabel, QString deviceName, std::int64_t lockedUntil, int triggers);

}  // namespace orvanta::app
