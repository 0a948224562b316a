// The look of the whole family app: the seed-colour scheme in force and the app-wide palette
// and style sheet built from it. Widgets read colours here and restyle on `changed()`.
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>

#include "app/family/dashboard/kit/seed_scheme.h"
#include "app/family/dashboard/kit/theme_mode.h"

namespace orvanta::app {

class FamilyTheme : public QObject {
  Q_OBJECT

 public:
  static inline const QColor kSeed{0x2E, 0x6B, 0xD6};
  // A device that is online, in both schemes.
  static inline const QColor kOnlineGreen{0x10, 0xB9, 0x81};

  static FamilyTheme& instance();

  ThemeMode mode() const { return mode_; }
  // Applies the mode at once (System follows the desktop's colour scheme).
  void setMode(ThemeMode mode);
  // Reads the desktop's scheme again; for a desktop whose setting changed.
  void refreshSystemScheme();

  bool dark() const { return colors_.dark; }
  const FamilyColors& colors() const { return colors_; }

  // Tests and screenshots decide what the desktop prefers; by default the desktop session's
  // colour scheme is read.
  void setSystemPrefersDark(std::function<bool()> reader);

 signals:
  void changed();

 private:
  FamilyTheme();
  void apply();

  ThemeMode mode_ = ThemeMode::System;
  std::function<bool()> systemPrefersDark_;
  FamilyColors colors_;
};

// Runs `restyle` now and after every theme change while `widget` lives.
void onThemeChange(QWidget* widget, std::function<void()> restyle);

// "#rrggbb" or "rgba(r, g, b, a)" for style sheets.
QString styleColor(const QColor& color);

}  // namespace orvanta::app
