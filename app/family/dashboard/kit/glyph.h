// The names of the app's glyphs; family_icons draws them, navigation_glyphs the frame's ones.
#pragma once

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
  Tune,    // three sliders
  Block,   // a circle struck through
  Search,  // a magnifier
  Close,   // a cross
  Sunny,   // a sun with rays
  Night,   // a crescent moon
  Share,   // three joined dots
  Pdf,     // a page with a band across it
};

}  // namespace orvanta::app
