#pragma once

#include <QApplication>

namespace orvanta::testing {

// The widget tests' one application object, on the offscreen platform.
inline void ensureWidgetApplication() {
  if (QApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "orvanta_device_controls_test";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

}  // namespace orvanta::testing
