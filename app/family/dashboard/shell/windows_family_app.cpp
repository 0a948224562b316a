#include "app/family/dashboard/shell/windows_family_app.h"

#include <QCoroTask>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLocale>
#include <QPropertyAnimation>

#include "app/family/dashboard/kit/family_theme.h"
#include "app/family/dashboard/kit/plain_label.h"
#include "app/family/dashboard/shell/windows_family_home.h"
#include "app/family/dashboard/shell/windows_splash_screen.h"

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
  splashTimer_ = startOneShotTimer(kSplashTime, this, [this] { endSplash(); });
}

void WindowsFamilyApp::setTheme(ThemeMode mode) {
  themeMode_ = mode;
  applyThemeFaded(mode);
  if (home_) home_->setThemeMode(mode);
  ThemeModeStore::save(mode);
}

void WindowsFamilyApp::applyThemeFaded(ThemeMode mode) {
  // The old look, drawn over the new one, fades out.
  auto* previous = newPlainLabel(this);
  previous->setPixmap(grab());
  previous->setGeometry(rect());
  previous->show();
  FamilyTheme::instance().setMode(mode);
  auto* fade = new QGraphicsOpacityEffect(previous);
  previous->setGraphicsEffect(fade);
  auto* animation = new QPropertyAnimation(fade, "opacity", previous);
  animation->setDuration(kThemeFadeMs);
  animation->setStartValue(1.0);
  animation->setEndValue(0.0);
  connect(animation, &QPropertyAnimation::finished, previous, &QObject::deleteLater);
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool WindowsFamilyApp::event(QEvent* event) {
  // The desktop's colour scheme changed while the app follows it.
  if (event->type() == QEvent::ThemeChange && themeMode_ == ThemeMode::System) {
    FamilyTheme::instance().refreshSystemScheme();
  }
  return QWidget::event(event);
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
