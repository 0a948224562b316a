#pragma once

#include <string>
#include <string_view>

#include "service/relay_commands.h"

namespace orvanta::service {

// "rule_kill_switch": a rule change and the kill-switch bit of the apps that should follow it,
// as one transaction. `command` is the whole command, prefix included.
std::string RuleKillSwitchCommand(RequestServerState& state, std::string_view command,
                                  const RelayConditions& conditions);

}  // namespace orvanta::service
