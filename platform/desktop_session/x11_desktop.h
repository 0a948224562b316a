#pragma once

#include <memory>

#include "platform/desktop_session/desktop_session.h"

namespace orvanta::platform {

// The X11 desktop over one connection of its own: the active window from _NET_ACTIVE_WINDOW,
// its process from the X-Resource extension (the server knows it; _NET_WM_PID, which a client
// sets itself, is only the fallback), idle time from the screen-saver extension, and the
// EWMH/ICCCM requests a window manager acts on.
class X11Desktop final : public ForegroundSource, public IdleSource, public WindowControl {
 public:
  // Connects to $DISPLAY; nullptr when there is no X display (a Wayland-only session).
  static std::unique_ptr<X11Desktop> Open();
  ~X11Desktop() override;
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;

  WindowHandle ForegroundWindow() override;
  std::optional<pid_t> ProcessOfWindow(WindowHandle window) override;
  std::optional<std::uint64_t> IdleMilliseconds() override;
  void Minimise(WindowHandle window) override;
  void Activate(WindowHandle window) override;

 private:
  struct Connection;
  explicit X11Desktop(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> c_;
};

}  // namespace orvanta::platform
