// Shared pieces of the family app's screenshot tools (not tests).
#pragma once

#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <functional>

#include "app/family/dashboard/kit/family_theme.h"
#include "tests/support/service/widget_shots.h"

namespace orvanta::testing {

// RunWidgetShots with the desktop's own dark preference fixed to light, so a shot in the
// "System" mode looks the same on every machine.
inline int RunFamilyShots(int argc, char** argv,
                          const std::function<bool(const QString& folder)>& render) {
  return RunWidgetShots(argc, argv, [&render](const QString& folder) {
    app::FamilyTheme::instance().setSystemPrefersDark([] { return false; });
    return render(folder);
  });
}

// Lets real timers and animations run for `ms` before a picture.
inline void runFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace orvanta::testing
