#pragma once

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

#include "app/support/json.h"

namespace orvanta::app {

// The bits of a kill switch's automatic triggers.
enum KillSwitchTrigger : int {
  kOutsideAllowedHours = 1,
  kDuringBedtime = 2,
  kAppDailyLimitReached = 4,
  kDeviceDailyLimitReached = 8,
};

// Every trigger, in the order the choosers list them.
inline constexpr std::array<KillSwitchTrigger, 4> kKillSwitchTriggers = {
    kOutsideAllowedHours, kDuringBedtime, kAppDailyLimitReached, kDeviceDailyLimitReached};
inline constexpr int kAllKillSwitchTriggers = 15;

// The chooser's label of one trigger bit.
QString killSwitchTriggerLabel(KillSwitchTrigger trigger);

// The result of the one-app kill-switch dialog.
struct AppKillSwitchChoice {
  bool activateNow = false;
  int triggers = 0;
  bool operator==(const AppKillSwitchChoice&) const = default;
};

// The result of the rule kill-switch chooser: app ids in the order they were chosen.
struct RuleKillSwitchChoice {
  QList<QString> apps;
  int events = 0;
  bool operator==(const RuleKillSwitchChoice&) const = default;
};

// One app a kill switch can be chosen for: its id (program file name or package id) and label.
struct KillSwitchApp {
  QString id;
  QString label;
  bool operator==(const KillSwitchApp&) const = default;
};
using KillSwitchAppList = QList<KillSwitchApp>;

// True when `lockedUntil` is a whole number of Unix milliseconds still ahead of now.
bool isAppKillSwitchLocked(const Json& lockedUntil);

// The WhatsApp programs, which stay available whatever the rules say.
bool isWindowsWhatsApp(const Json& name);

// The service accepts rules for the app and it is not a WhatsApp program.
bool canRestrictWindowsApp(const Json& app);

// The apps of a PC's status `apps` list that may get a kill switch, labelled with their display
// name or else their program name, in first-seen order. A display name that is not text counts
// as absent: the status of a remote PC comes from outside.
KillSwitchAppList windowsKillSwitchApps(const Json& apps);

// Whether a phone app may get a kill switch: not the phone app itself, the system interface, a
// launcher or an essential communication app.
bool canChooseAndroidKillSwitch(const QString& packageId);

// The program that links phones to Windows is never locked by a kill switch.
inline constexpr char kPhoneCompanionHost[] = "phoneexperiencehost.exe";

}  // namespace orvanta::app
