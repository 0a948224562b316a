// The theme mode in force and where the Appearance menu's choice goes. The home holds it; the
// screen reads it for the app bar and hands it the user's choice.
#pragma once

#include <functional>
#include <utility>

#include "app/family/dashboard/kit/theme_mode.h"

namespace orvanta::app {

class ThemeModeChoice {
 public:
  ThemeModeChoice(ThemeMode mode, std::function<void(ThemeMode)> onChosen)
      : mode_(mode), onChosen_(std::move(onChosen)) {}

  ThemeMode mode() const { return mode_; }
  // The mode applied elsewhere (the stored one, loaded late): nobody is told.
  void set(ThemeMode mode) { mode_ = mode; }
  // The user's choice: kept and passed on.
  void choose(ThemeMode mode) {
    mode_ = mode;
    if (onChosen_) onChosen_(mode);
  }

 private:
  ThemeMode mode_;
  std::function<void(ThemeMode)> onChosen_;
};

}  // namespace orvanta::app
