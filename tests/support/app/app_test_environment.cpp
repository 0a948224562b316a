/*
 * Gives each app test a clean start by resetting the app's process-wide state: configuration, API
 * info, support folder and preferences. The guard does this on construction and again on
 * destruction, so nothing passes between tests.
 */
#include "tests/support/app/app_test_environment.h"

#include <QCoreApplication>

#include "app/backend/api_info.h"
#include "app/support/app_support_folder.h"
#include "app/support/preference_file.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {

void ensureCoreApplication() {
  if (QCoreApplication::instance()) return;
  // QCoreApplication keeps a reference to argc and uses argv for its whole life, so both must be
  // static like the application itself.
  static int argc = 1;
  static char name[] = "orvanta_app_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

void drainEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

ScratchAppFolder::ScratchAppFolder() : path_(QString::fromStdString(scratch_.Path())) {
  ensureCoreApplication();
  app::AppConfig::reset();
  app::ApiInfo::resetForTesting();
  app::AppSupportFolder::set(path_);
  app::PreferenceFile::reload();
}

ScratchAppFolder::~ScratchAppFolder() {
  app::PreferenceFile::reload();
  app::AppSupportFolder::set(QString());
  app::ApiInfo::resetForTesting();
  app::AppConfig::reset();
}

void ScratchAppFolder::setSettings(const app::AppSettings& settings) {
  app::AppConfig::set(settings);
}

}  // namespace orvanta::testing
