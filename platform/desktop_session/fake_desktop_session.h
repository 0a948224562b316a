#pragma once

#include <map>
#include <vector>

#include "platform/desktop_session/desktop_session.h"

namespace orvanta::platform {

// A desktop for tests: the foreground window, window owners, idle time and session state are
// set by the test; minimise, activate and lock requests are recorded.
class FakeDesktop final : public ForegroundSource,
                          public IdleSource,
                          public WindowControl,
                          public SessionState {
 public:
  WindowHandle foreground = 0;
  std::map<WindowHandle, pid_t> owners;
  std::optional<std::uint64_t> idle_ms = 0;
  bool active_and_unlocked = true;
  std::vector<WindowHandle> minimised;
  std::vector<WindowHandle> activated;
  int locks = 0;

  WindowHandle ForegroundWindow() override { return foreground; }
  std::optional<pid_t> ProcessOfWindow(WindowHandle window) override {
    auto it = owners.find(window);
    return it == owners.end() ? std::nullopt : std::optional<pid_t>(it->second);
  }
  std::optional<std::uint64_t> IdleMilliseconds() override { return idle_ms; }
  void Minimise(WindowHandle window) override { minimised.push_back(window); }
  void Activate(WindowHandle window) override { activated.push_back(window); }
  bool ActiveAndUnlocked() override { return active_and_unlocked; }
  bool LockSession() override {
    ++locks;
    return true;
  }
};

}  // namespace orvanta::platform
