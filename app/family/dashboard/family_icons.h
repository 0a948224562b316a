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
  // The dashboard's frame (navigation_glyphs.cpp).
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
  Sun,
  Moon,
};

QPixmap glyphPixmap(Glyph glyph, const QColor& color, int size);
QIcon glyphIcon(Glyph glyph, const QColor& color, int size = 18);

}  // namespace orvanta::app
