#include "app/family/dashboard/kit/family_theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "platform/desktop_session/color_scheme.h"

namespace orvanta::app {
namespace {

QPalette paletteFor(const FamilyColors& c) {
  QPalette palette;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Window, c.surface);
    palette.setColor(group, QPalette::WindowText, c.onSurface);
    palette.setColor(group, QPalette::Base, c.surfaceContainerLow);
    palette.setColor(group, QPalette::AlternateBase, c.surfaceContainer);
    palette.setColor(group, QPalette::Text, c.onSurface);
    palette.setColor(group, QPalette::PlaceholderText, c.onSurfaceVariant);
    palette.setColor(group, QPalette::Button, c.surfaceContainerHigh);
    palette.setColor(group, QPalette::ButtonText, c.primary);
    palette.setColor(group, QPalette::Highlight, c.primary);
    palette.setColor(group, QPalette::HighlightedText, c.onPrimary);
    palette.setColor(group, QPalette::ToolTipBase, c.onSurface);
    palette.setColor(group, QPalette::ToolTipText, c.surface);
    palette.setColor(group, QPalette::Link, c.primary);
    palette.setColor(group, QPalette::Mid, c.outlineVariant);
    palette.setColor(group, QPalette::Dark, c.outline);
  }
  QColor muted = c.onSurface;
  muted.setAlphaF(0.38f);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, muted);
  }
  palette.setColor(QPalette::Disabled, QPalette::Window, c.surface);
  palette.setColor(QPalette::Disabled, QPalette::Base, c.surfaceContainerLow);
  palette.setColor(QPalette::Disabled, QPalette::Button, c.surfaceContainer);
  return palette;
}

// Flat buttons at least 48 by 48; a "compact" property makes them 36 high. Text fields are
// outlined and 40 high. Button boxes put Cancel before the accepting button, as the dialogs laid
// out by hand do, whatever the platform's order.
QString styleSheetFor(const FamilyColors& c) {
  QColor disabledText = c.onSurface;
  disabledText.setAlphaF(0.38f);
  return QStringLiteral(
             "QPushButton { min-height: 48px; min-width: 48px; padding: 0 20px; border-radius: "
             "24px;"
             " border: none; background: %1; color: %2; font-weight: 600; }"
             "QPushButton:hover { background: %3; }"
             "QPushButton:disabled { background: %4; color: %5; }"
             "QPushButton[variant=\"outlined\"] { background: transparent; color: %1;"
             " border: 1px solid %6; }"
             "QPushButton[variant=\"tonal\"] { background: %7; color: %8; }"
             "QPushButton[variant=\"text\"] { background: transparent; color: %1; padding: 0 12px; "
             "}"
             "QPushButton[variant=\"text\"]:disabled { color: %5; }"
             "QPushButton[compact=\"true\"] { min-height: 36px; border-radius: 18px; padding: 0 "
             "14px; }"
             "QToolTip { background: %9; color: %10; border: none; }"
             "QLineEdit { min-height: 40px; padding: 0 12px; border: 1px solid %6;"
             " border-radius: 8px; background: transparent; color: %9; }"
             "QLineEdit:focus { border: 2px solid %1; padding: 0 11px; }"
             "QDialogButtonBox { button-layout: 3; }")
      .arg(styleColor(c.primary), styleColor(c.onPrimary), styleColor(c.primary.lighter(112)),
           styleColor(c.surfaceContainerHigh), styleColor(disabledText), styleColor(c.outline),
           styleColor(c.secondaryContainer), styleColor(c.onSecondaryContainer),
           styleColor(c.onSurface), styleColor(c.surface));
}

}  // namespace

FamilyTheme& FamilyTheme::instance() {
  // Leaked on purpose: widgets reach it until the process ends, and a static QObject would be
  // destroyed after the application.
  static auto* theme = new FamilyTheme;
  return *theme;
}

FamilyTheme::FamilyTheme() : systemPrefersDark_([] { return platform::DesktopPrefersDark(); }) {
  colors_ = schemeFromSeed(kSeed, false);
}

void FamilyTheme::setMode(ThemeMode mode) {
  mode_ = mode;
  apply();
}

void FamilyTheme::refreshSystemScheme() {
  apply();
}

void FamilyTheme::setSystemPrefersDark(std::function<bool()> reader) {
  systemPrefersDark_ = std::move(reader);
  apply();
}

void FamilyTheme::apply() {
  const bool dark =
      mode_ == ThemeMode::Dark || (mode_ == ThemeMode::System && systemPrefersDark_());
  colors_ = schemeFromSeed(kSeed, dark);
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    if (app->style()->name() != QStringLiteral("fusion")) {
      app->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    app->setPalette(paletteFor(colors_));
    app->setStyleSheet(styleSheetFor(colors_));
  }
  emit changed();
}

void onThemeChange(QWidget* widget, std::function<void()> restyle) {
  restyle();
  QObject::connect(&FamilyTheme::instance(), &FamilyTheme::changed, widget, std::move(restyle));
}

QString styleColor(const QColor& color) {
  if (color.alpha() == 255) return color.name(QColor::HexRgb);
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(color.alphaF(), 0, 'f', 3);
}

}  // namespace orvanta::app
