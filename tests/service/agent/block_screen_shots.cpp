// Renders the block screen to PNG for review: light and dark, normal and kill-switch layouts.
// Usage: block_screen_shots <folder>
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "platform/desktop_session/fake_desktop_session.h"
#include "service/gui/block_window.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);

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
    orvanta::service::BlockWindow block([](std::string_view) { return std::string("wrong_pin"); }, desktop, desktop,
                                        [&] { return shot.dark; });
    block.ShowBlockWindow(1, "spacegame", "Space Game", shot.reason);
    if (!shot.dark && std::string(shot.reason) == "limit") {
      // One shot shows the error line too.
      block.Dialog()->PinField()->setText("1234");
      block.UnlockFromBlockWindow();
      block.Dialog()->PinField()->setText("12");
    }
    const QString path = folder + "/" + shot.name + ".png";
    if (!block.Dialog()->grab().save(path)) return 1;
    std::printf("%s\n", qPrintable(path));
  }
  return 0;
}
