// Opens a saved report with the desktop's default program for its type. Tests put a recorder
// in its place, so that no test launches anything.
#pragma once

#include <QString>
#include <functional>

namespace orvanta::app {

class ReportOpener {
 public:
  // True when a program took the file.
  using Handler = std::function<bool(const QString& path)>;

  static bool open(const QString& path);
  // Replaces the desktop's handler; an empty handler restores it.
  static void setHandler(Handler handler);
};

}  // namespace orvanta::app
