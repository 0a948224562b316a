#include "tests/support/app/widget_application.h"

#include <QApplication>

#include "app/family/dashboard/kit/family_theme.h"

namespace orvanta::testing {

void ensureWidgetApplication() {
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "orvanta_widget_test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at exit Qt's own registry of input devices may already be gone, and the
  // application's devices would then crash on their way out.
  new QApplication(argc, argv);
  app::FamilyTheme::instance().setSystemPrefersDark([] { return false; });
}

}  // namespace orvanta::testing
