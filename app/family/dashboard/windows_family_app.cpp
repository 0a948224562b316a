#include "app/family/dashboard/windows_family_app.h"

#include <QCoroTask>
#include <QGraphicsOpacityEffect>
#include <QLocale>
#include <QPropertyAnimation>
#include <QTimer>

#include "app/family/dashboard/family_theme.h"
#include "app/family/dashboard/windows_family_home.h"
#include "app/family/dashboard/windows_splash_screen.h"

namespace orvanta::app {

WindowsFamilyApp::WindowsFamilyApp(AppPorts ports, QWidget* parent)
    : QWidget(parent), ports_(std::move(ports)) {
  setObjectName(QStringLiteral("familyApp"));
  setWindowTitle(kTitle);
  setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  setAutoFillBackground(true);
  FamilyTheme::instance().setMode(themeMode_);
  pages_ = new QStackedLayout(this);
  pages_->setContentsMargins(0, 0, 0, 0);
  splash_ = new WindowsSplashScreen(ports_.assetsPath, this);
  pages_->addWidget(splash_);
  // The splash does not wait for the stored theme.
  QCoro::connect(ThemeModeStore::load(), this, [this](ThemeMode mode) {
    themeMode_ = mode;
    FamilyTheme::instance().setMode(mode);
    if (home_) home_->setThemeMode(mode);
  });
  QTimer::singleShot(kSplashMs, this, [this] { endSplash(); });
}

void WindowsFamilyApp::setTheme(ThemeMode mode) {
  themeMode_ = mode;
  FamilyTheme::instance().setMode(mode);
  if (home_) home_->setThemeMode(mode);
  ThemeModeStore::save(mode);
}

void WindowsFamilyApp::endSplash() {
  showSplash_ = false;
  home_ = new WindowsFamilyHome(
      ports_, themeMode_, [this](ThemeMode mode) { setTheme(mode); }, this);
  // Both pages stay shown while the dashboard fades in over the splash.
  pages_->setStackingMode(QStackedLayout::StackAll);
  pages_->addWidget(home_);
  pages_->setCurrentWidget(home_);
  home_->raise();
  auto* fade = new QGraphicsOpacityEffect(home_);
  home_->setGraphicsEffect(fade);
  auto* animation = new QPropertyAnimation(fade, "opacity", home_);
  animation->setDuration(kCrossFadeMs);
  animation->setStartValue(0.0);
  animation->setEndValue(1.0);
  // The effect goes once faded in: it would cost every later paint.
  connect(animation, &QPropertyAnimation::finished, this, [this] {
    if (home_) home_->setGraphicsEffect(nullptr);
    delete splash_;
    splash_ = nullptr;
  });
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace orvanta::app
