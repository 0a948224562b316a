#pragma once

#include <QList>
#include <QString>
#include <cstddef>

#include "app/family/dashboard/kit/kill_switch_apps.h"

namespace orvanta::app {

// How many bytes the chosen app ids, joined by TAB as UTF-8, may take on each kind of target.
// A phone takes them in one relay message.
inline constexpr std::size_t kAndroidKillSwitchAppsBytes = 3000;
// A PC's service takes them in one relayed pipe request of at most 2048 bytes: "relay\t",
// "rule_kill_switch\t", the bit, a TAB, the apps, a line feed and the rule's own request. Of the
// rules that lock several apps, a versioned bedtime is the longest ("downtime\t1\t1439\t1439\t"
// and a 19-digit version).
inline constexpr std::size_t kWindowsRelayedRequestBytes = 2048;
inline constexpr std::size_t kWindowsLongestKillSwitchRuleBytes =
    sizeof("downtime\t1\t1439\t1439\t9223372036854775807") - 1;
inline constexpr std::size_t kWindowsKillSwitchAppsBytes =
    kWindowsRelayedRequestBytes - (sizeof("relay\trule_kill_switch\t") - 1) - 2 - 1 -
    kWindowsLongestKillSwitchRuleBytes;

// The choices of the rule kill-switch chooser while it is open: which offered triggers and which
// apps are ticked, and which apps may still be ticked within the target's byte limit.
class RuleKillSwitchPicks {
 public:
  RuleKillSwitchPicks(KillSwitchAppList apps, int availableEvents, std::size_t appsByteLimit);

  const KillSwitchAppList& apps() const { return apps_; }
  // The offered triggers in table order; several of them are shown as boxes, one as text.
  const QList<KillSwitchTrigger>& offeredEvents() const { return offered_; }
  bool severalEvents() const { return offered_.size() > 1; }

  bool isEventChosen(KillSwitchTrigger event) const { return (events_ & event) != 0; }
  void setEventChosen(KillSwitchTrigger event, bool chosen);

  bool isAppChosen(const QString& id) const { return chosen_.contains(id); }
  // A chosen app can always be unticked; another only while the joined ids still fit.
  bool canToggleApp(const QString& id) const;
  // Ticking an app that does not fit is ignored.
  void setAppChosen(const QString& id, bool chosen);

  bool canSave() const { return !chosen_.isEmpty() && events_ != 0; }
  RuleKillSwitchChoice choice() const { return {chosen_, events_}; }

 private:
  std::size_t chosenBytes() const;

  KillSwitchAppList apps_;
  QList<KillSwitchTrigger> offered_;
  std::size_t byteLimit_;
  int events_;
  QList<QString> chosen_;  // in the order they were ticked
};

}  // namespace orvanta::app
