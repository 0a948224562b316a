/*
 * A compact text button whose caption depends on `locked` and whose enabled state depends on the
 * callback; the two are independent. The icon is rebuilt in the theme callback because its colour
 * is painted into the pixmap.
 */
#include "app/family/dashboard/kit/desktop_kill_switch_button.h"

#include "app/family/dashboard/kit/family_icons.h"
#include "app/family/dashboard/kit/family_theme.h"

namespace orvanta::app {

DesktopKillSwitchButton::DesktopKillSwitchButton(bool locked, std::function<void()> onPressed,
                                                 QWidget* parent)
    : QPushButton(locked ? QStringLiteral("Locked until midnight") : QStringLiteral("Kill switch"),
                  parent) {
  setObjectName(QStringLiteral("killSwitchButton"));
  setAccessibleName(text());
  setProperty("variant", QStringLiteral("text"));
  setProperty("compact", true);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // An empty std::function converts to false. A locked button that has a callback therefore stays
  // clickable.
  setEnabled(static_cast<bool>(onPressed));
  if (onPressed) connect(this, &QPushButton::clicked, this, [onPressed] { onPressed(); });
  onThemeChange(this, [this] {
    setIcon(glyphIcon(Glyph::LockClock, FamilyTheme::instance().colors().primary));
  });
}

}  // namespace orvanta::app
