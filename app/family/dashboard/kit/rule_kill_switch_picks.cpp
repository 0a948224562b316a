#include "app/family/dashboard/kit/rule_kill_switch_picks.h"

namespace orvanta::app {

RuleKillSwitchPicks::RuleKillSwitchPicks(KillSwitchAppList apps, int availableEvents,
                                         std::size_t appsByteLimit)
    : apps_(std::move(apps)),
      byteLimit_(appsByteLimit),
      events_(availableEvents & kAllKillSwitchTriggers) {
  for (const KillSwitchTrigger event : kKillSwitchTriggers) {
    if ((availableEvents & event) != 0) offered_.append(event);
  }
  // The one app of a single-app list is chosen from the start, whatever its length.
  if (apps_.size() == 1) chosen_.append(apps_.front().id);
}

void RuleKillSwitchPicks::setEventChosen(KillSwitchTrigger event, bool chosen) {
  if (!offered_.contains(event)) return;
  events_ = chosen ? (events_ | event) : (events_ & ~event);
}

std::size_t RuleKillSwitchPicks::chosenBytes() const {
  std::size_t bytes = 0;
  for (const QString& id : chosen_) bytes += static_cast<std::size_t>(id.toUtf8().size());
  return chosen_.isEmpty() ? 0 : bytes + static_cast<std::size_t>(chosen_.size() - 1);
}

bool RuleKillSwitchPicks::canToggleApp(const QString& id) const {
  if (chosen_.contains(id)) return true;
  const std::size_t separator = chosen_.isEmpty() ? 0 : 1;
  return chosenBytes() + separator + static_cast<std::size_t>(id.toUtf8().size()) <= byteLimit_;
}

void RuleKillSwitchPicks::setAppChosen(const QString& id, bool chosen) {
  if (chosen == chosen_.contains(id)) return;
  if (!chosen) {
    chosen_.removeOne(id);
  } else if (canToggleApp(id)) {
    chosen_.append(id);
  }
}

}  // namespace orvanta::app
