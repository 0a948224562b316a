#pragma once

#include <QString>
#include <chrono>
#include <functional>

namespace orvanta::app {

struct SnackBar {
  QString text;
  bool error = false;  // shown on a red background
  std::chrono::milliseconds duration{4000};
};

// The app's snack-bar messenger, for code outside a screen. While none is mounted (always on
// the desktop) a snack bar shows nowhere.
class AppMessenger {
 public:
  using Shower = std::function<void(const SnackBar&)>;
  static void mount(Shower shower);  // an empty one unmounts
  static void show(const SnackBar& snackBar);
};

}  // namespace orvanta::app
