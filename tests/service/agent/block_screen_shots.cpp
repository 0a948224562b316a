// Renders the block screen to PNG for review: light and dark, normal and kill-switch layouts.
// Usage: block_screen_shots <folder>

#include "platform/desktop_session/fake_desktop_session.h"
#include "service/agent/block_screen/block_window.h"
#include "tests/support/service/widget_shots.h"

int main(int argc, char** argv) {
  return orvanta::testing::RunWidgetShots(argc, argv, [](const QString& folder) {
    orvanta::platform::FakeDesktop desktop;
    desktop.foreground = 1;
    const struct {
      const char* name;
      bool dark;
      const char* reason;
    } shots[] = {
        {"block-screen-light", false, "limit"},
        {"block-screen-dark", true, "limit"},
        {"block-screen-light-kill-switch", false, "kill_switch"},
        {"block-screen-dark-kill-switch", true, "kill_switch"},
    };
    for (const auto& shot : shots) {
      orvanta::service::BlockWindow block([](std::string_view) { return std::string("wrong_pin"); },
                                          desktop, desktop, [&] { return shot.dark; });
      block.ShowBlockWindow(1, "spacegame", "Space Game", shot.reason);
      if (!shot.dark && std::string(shot.reason) == "limit") {
        // One shot shows the error line too.
        block.Dialog()->PinField()->setText("1234");
        block.UnlockFromBlockWindow();
        block.Dialog()->PinField()->setText("12");
      }
      if (!orvanta::testing::SaveShot(*block.Dialog(), folder, shot.name)) return false;
    }
    return true;
  });
}
