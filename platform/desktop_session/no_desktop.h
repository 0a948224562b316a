#pragma once

#include "platform/desktop_session/desktop_session.h"

namespace orvanta::platform {

// A session without an X display (Wayland only, or none): no foreground window can be asked
// for, idle time is unknown, and window requests go nowhere.
class NoDesktop final : public ForegroundSource, public IdleSource, public WindowControl {
 public:
  WindowHandle ForegroundWindow() override { return 0; }
  std::optional<pid_t> ProcessOfWindow(WindowHandle) override { return std::nullopt; }
  std::optional<std::uint64_t> IdleMilliseconds() override { return std::nullopt; }
  void Minimise(WindowHandle) override {}
  void Activate(WindowHandle) override {}
};

}  // namespace orvanta::platform
