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

// Renders the shots once in the light theme and once in the dark one; `render` gets "light" or
// "dark" for the file names. False when a shot of either failed.
inline bool renderLightAndDark(const std::function<bool(const QString& scheme)>& render) {
  app::FamilyTheme::instance().setMode(app::ThemeMode::Light);
  bool ok = render(QStringLiteral("light"));
  app::FamilyTheme::instance().setMode(app::ThemeMode::Dark);
  ok = render(QStringLiteral("dark")) && ok;
  return ok;
}

// Lets real timers and animations run for `ms` before a picture.
inline void runFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace orvanta::testing
