// The app's icons, drawn as simple vector shapes in one colour (no icon theme is assumed).
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace orvanta::app {

enum class Glyph {
  Shield,
  Warning,
  TimeLapse,
  Timer,
  MoreTime,  // a clock with a plus
  LockClock,
  Download,
  Apps,
  Schedule,
  Location,
  Devices,
  Person,
  LockPerson,   // a person beside a padlock
  AdminPerson,  // a person beside a shield
  LockOpen,
  Copy,
  // The dashboard's frame (drawn in navigation_glyphs.cpp; Lock and Policy beside the padlocks and
  // shields).
  Dashboard,
  Computer,
  Laptop,
  Phone,
  Refresh,
  Brightness,
  Lock,
  Add,
  Sensor,
  SensorOff,
  Policy,
  AutoMode,
  Tune,     // three sliders
  Block,    // a circle struck through
  Search,   // a magnifier
  Close,    // a cross
  Sunny,    // a sun with rays
  Night,    // a crescent moon
  LinkOff,  // a chain link struck through
  Folder,
  Restore,  // a clock inside an arrow turning back
};

QPixmap glyphPixmap(Glyph glyph, const QColor& color, int size);
QIcon glyphIcon(Glyph glyph, const QColor& color, int size = 18);

}  // namespace orvanta::app
