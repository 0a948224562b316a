#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace orvanta::platform {

// A top-level window of the desktop; 0 is no window.
using WindowHandle = std::uint32_t;

// The window the user works in and the process behind it.
class ForegroundSource {
 public:
  virtual ~ForegroundSource() = default;
  // 0 when there is none or it cannot be read.
  virtual WindowHandle ForegroundWindow() = 0;
  // The process that owns the window; nothing when it cannot be told.
  virtual std::optional<pid_t> ProcessOfWindow(WindowHandle window) = 0;
};

// How long the user gave no input.
class IdleSource {
 public:
  virtual ~IdleSource() = default;
  // Milliseconds since the last input; nothing when the desktop cannot say.
  virtual std::optional<std::uint64_t> IdleMilliseconds() = 0;
};

// The login session this process runs in.
class SessionState {
 public:
  virtual ~SessionState() = default;
  virtual bool ActiveAndUnlocked() = 0;
  // Locks the session; true when the request was made.
  virtual bool LockSession() = 0;
};

// What the block screen does to other programs' windows.
class WindowControl {
 public:
  virtual ~WindowControl() = default;
  virtual void Minimise(WindowHandle window) = 0;
  // Restores a minimised window and brings it to the front.
  virtual void Activate(WindowHandle window) = 0;
};

}  // namespace orvanta::platform
