#pragma once

#include <QString>
#include <functional>

#include "app/family/dashboard/kit/family_theme.h"

namespace orvanta::testing {

// Renders the shots once in the light theme and once in the dark one; `render` gets "light" or
// "dark" for the file names. False when a shot of either failed.
inline bool renderLightAndDark(const std::function<bool(const QString& scheme)>& render) {
  using app::FamilyTheme;
  using app::ThemeMode;
  FamilyTheme::instance().setSystemPrefersDark([] { return false; });
  FamilyTheme::instance().setMode(ThemeMode::Light);
  bool ok = render(QStringLiteral("light"));
  FamilyTheme::instance().setMode(ThemeMode::Dark);
  ok = render(QStringLiteral("dark")) && ok;
  return ok;
}

}  // namespace orvanta::testing
