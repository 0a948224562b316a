#pragma once

#include <xcb/xcb.h>

#include <atomic>
#include <thread>

namespace orvanta::testing {

// Just enough of a window manager for the agent's tests, on its own connection and thread:
// it announces _NET_ACTIVE_WINDOW support, activates every newly mapped top-level window,
// activates (and maps) a window on a _NET_ACTIVE_WINDOW request, and iconifies (unmaps) a
// window on an ICCCM WM_CHANGE_STATE request.
class WindowManagerStandIn {
 public:
  explicit WindowManagerStandIn(const char* display);
  ~WindowManagerStandIn();
  WindowManagerStandIn(const WindowManagerStandIn&) = delete;
  WindowManagerStandIn& operator=(const WindowManagerStandIn&) = delete;

  bool Running() const { return xcb_ != nullptr; }

 private:
  void Run();
  void SetActive(xcb_window_t window);
  xcb_atom_t Atom(const char* name);

  xcb_connection_t* xcb_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_atom_t net_active_ = 0;
  xcb_atom_t change_state_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace orvanta::testing
