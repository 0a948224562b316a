#pragma once

#include <functional>

#include "app/family/dashboard/kit/outlined_box.h"
#include "app/support/json.h"

namespace orvanta::app {

// One app of the app controls list: avatar, title, program name and rule summary, the
// kill-switch button where one is offered, today's usage and the "Manage app rule" button
// (enabled only for an app whose rule may change).
class AppRowCard : public OutlinedBox {
 public:
  AppRowCard(const Json& row, std::function<void()> onEditRule, std::function<void()> onKillSwitch,
             QWidget* parent = nullptr);
};

}  // namespace orvanta::app
