#pragma once

#include <QString>

#include "app/backend/app_config.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::testing {

// Creates the process's QCoreApplication once (app code needs one for its event loop).
void ensureCoreApplication();

// A fresh application-support folder and default settings for one test; undone at the end.
class ScratchAppFolder {
 public:
  ScratchAppFolder();
  ~ScratchAppFolder();
  ScratchAppFolder(const ScratchAppFolder&) = delete;
  ScratchAppFolder& operator=(const ScratchAppFolder&) = delete;

  const QString& path() const { return path_; }
  QString file(const QString& name) const { return path_ + QLatin1Char('/') + name; }
  // Replaces some settings for the rest of the test.
  void setSettings(const app::AppSettings& settings);

 private:
  ScratchFolder scratch_;
  QString path_;
};

}  // namespace orvanta::testing
