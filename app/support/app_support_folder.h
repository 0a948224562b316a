#pragma once

#include <QString>

namespace orvanta::app {

// The per-user folder of the app's support files (the device store's files, the preferences).
class AppSupportFolder {
 public:
  // The folder, created with its parents on every call; StateError when it cannot be made.
  static QString path();
  // The full name of `fileName` inside the folder.
  static QString file(const QString& fileName);
  // Puts the folder elsewhere (tests, scratch runs); an empty path restores the platform's.
  static void set(const QString& folder);
};

}  // namespace orvanta::app
