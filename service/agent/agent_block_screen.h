#pragma once

#include <string>

#include "platform/desktop_session/desktop_session.h"

namespace orvanta::service {

// What the session agent asks of the block screen; `BlockWindow` is the real one.
class BlockScreen {
 public:
  virtual ~BlockScreen() = default;
  virtual void ShowBlockWindow(platform::WindowHandle covered, const std::string& program,
                               const std::string& description, const std::string& reason) = 0;
  virtual void RecheckBlockedApp() = 0;
};

}  // namespace orvanta::service
