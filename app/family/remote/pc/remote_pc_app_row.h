// One app of the remote PC's "App rules and usage": icon tile, title, rule line, usage bar, the
// kill-switch button where one is offered, today's time and the hours and rule buttons.
#pragma once

#include <functional>

#include "app/family/dashboard/kit/outlined_box.h"
#include "app/family/remote/pc/remote_pc_figures.h"

namespace orvanta::app {

struct PcAppRowActions {
  std::function<void()> editKillSwitch;
  std::function<void()> editHours;
  std::function<void()> editRule;
};

class RemotePcAppRow : public OutlinedBox {
 public:
  // `busy`: a command to the PC is under way, so nothing here may start another.
  RemotePcAppRow(const PcAppRow& row, bool busy, PcAppRowActions actions,
                 QWidget* parent = nullptr);
};

}  // namespace orvanta::app
