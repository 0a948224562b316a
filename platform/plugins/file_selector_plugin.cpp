// The desktop's file chooser (Qt's file dialog, which goes through the portal where there is one).
#include <QFileDialog>

#include "platform/plugins/plugin_channel.h"
#include "platform/plugins/plugin_window.h"
#include "platform/plugins/plugins.h"

namespace orvanta::plugins {
namespace {

QString Text(const Json& value) {
  return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// ["obackup", "json"] -> "Files (*.obackup *.json)"; no list: every file.
QString NameFilter(const Json& extensions) {
  if (!extensions.is_array() || extensions.empty()) return QString();
  QStringList patterns;
  for (const Json& extension : extensions) {
    if (extension.is_string()) patterns << "*." + Text(extension);
  }
  return "Files (" + patterns.join(' ') + ")";
}

Json PathOrNull(const QString& path) {
  return path.isEmpty() ? Json() : Json(path.toStdString());
}

}  // namespace

// "openFile" and "getSavePath" take "extensions", "initialDirectory" and (save) "suggestedName";
// both answer the chosen path, or null when the user cancels.
void RegisterFileSelectorPlugin(OrvantaPluginRegistrar* registrar) {
  PluginChannel(registrar).setMethodCallHandler([registrar](const MethodCall& call,
                                                            const MethodChannel::Reply& reply) {
    const QString filter = NameFilter(Argument(call, "extensions"));
    QString directory = Text(Argument(call, "initialDirectory"));
    if (call.method == "openFile") {
      return reply(MethodResult::success(PathOrNull(
          QFileDialog::getOpenFileName(DialogParent(registrar), QString(), directory, filter))));
    }
    if (call.method == "getSavePath") {
      const QString name = Text(Argument(call, "suggestedName"));
      if (!name.isEmpty()) directory = directory.isEmpty() ? name : directory + "/" + name;
      return reply(MethodResult::success(PathOrNull(
          QFileDialog::getSaveFileName(DialogParent(registrar), QString(), directory, filter))));
    }
    reply(NotImplemented(call));
  });
}

}  // namespace orvanta::plugins
