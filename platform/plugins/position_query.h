// One-shot position queries on Qt Positioning, shared by the two location plug-ins.
#pragma once

#include "platform/plugins/plugin_channel.h"

namespace orvanta::plugins {

// True when the desktop offers a position source (geoclue here).
bool PositionServiceAvailable();

// Replies {"latitude", "longitude", "accuracy" (metres), "timestamp" (ms since the epoch)} or an
// error: "location_services_disabled", "permission_denied", "timeout", "position_unavailable".
// The time limit is the call's "timeLimitMs"; without one the source's own default applies.
void QueryCurrentPosition(const MethodCall& call, MethodChannel::Reply reply);

}  // namespace orvanta::plugins
