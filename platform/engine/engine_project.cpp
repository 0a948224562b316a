#include <QCoreApplication>
#include <QDir>

#include "platform/engine/engine_internal.h"

namespace {
std::string Text(const char* text) {
  return text ? text : "";
}
}  // namespace

std::string ResolveBundlePath(const std::string& path) {
  return QDir(QCoreApplication::applicationDirPath())
      .absoluteFilePath(QString::fromStdString(path))
      .toStdString();
}

OrvantaEngineProject* OrvantaEngineProjectCreate(const char* assets_path, const char* icu_data_path,
                                                 const char* app_library_path) {
  return new OrvantaEngineProject{
      Text(assets_path), Text(icu_data_path), Text(app_library_path), {}};
}

OrvantaEngineProject* OrvantaEngineProjectCopy(const OrvantaEngineProject* project) {
  return new OrvantaEngineProject(*project);
}

void OrvantaEngineProjectSetEntrypointArguments(OrvantaEngineProject* project, int argc,
                                                const char* const* argv) {
  project->arguments.assign(argv, argv + argc);
}

void OrvantaEngineProjectDestroy(OrvantaEngineProject* project) {
  delete project;
}
