// The family app's shell: the splash for 900 ms, then the dashboard, with the user's theme mode.
#pragma once

#include <QPointer>
#include <QStackedLayout>
#include <QWidget>
#include <chrono>
#include <memory>

#include "app/family/dashboard/kit/theme_mode.h"
#include "app/family/dashboard/ports/app_ports.h"
#include "app/family/dashboard/shell/windows_family_home.h"
#include "app/family/dashboard/shell/windows_splash_screen.h"
#include "app/support/app_timers.h"

namespace orvanta::app {

class WindowsFamilyApp : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kSplashTime{900};
  static constexpr int kCrossFadeMs = 300;
  static constexpr int kThemeFadeMs = 200;
  static inline const QString kTitle = QStringLiteral("Orvanta Nest");

  explicit WindowsFamilyApp(AppPorts ports, QWidget* parent = nullptr);

  ThemeMode themeMode() const { return themeMode_; }
  bool showSplash() const { return showSplash_; }
  // The dashboard, once the splash has ended.
  WindowsFamilyHome* home() const { return home_; }
  // Applies `mode` at once (faded over 200 ms) and keeps it for the next start.
  void setTheme(ThemeMode mode);

 protected:
  bool event(QEvent* event) override;

 private:
  void applyThemeFaded(ThemeMode mode);
  void endSplash();

  AppPorts ports_;
  ThemeMode themeMode_ = ThemeMode::System;
  bool showSplash_ = true;
  QStackedLayout* pages_;
  QPointer<WindowsSplashScreen> splash_;
  QPointer<WindowsFamilyHome> home_;
  std::unique_ptr<AppTimer> splashTimer_;
};

}  // namespace orvanta::app
