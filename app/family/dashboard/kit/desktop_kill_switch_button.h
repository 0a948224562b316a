// The kill-switch action of an app row: "Kill switch", or "Locked until midnight" when locked;
// disabled without a callback.
#pragma once

#include <QPushButton>
#include <functional>

namespace orvanta::app {

class DesktopKillSwitchButton : public QPushButton {
 public:
  DesktopKillSwitchButton(bool locked, std::function<void()> onPressed = {},
                          QWidget* parent = nullptr);
};

}  // namespace orvanta::app
