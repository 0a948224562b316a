// Sharing hands the files to the desktop: it opens the folder that holds them, from where the
// user sends them on with the tools of the desktop.
#include <QDesktopServices>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include "platform/plugins/plugin_channel.h"
#include "platform/plugins/plugins.h"

namespace orvanta::plugins {

// "shareFiles" {"paths": [...]}: "success" when the desktop opened them, else "unavailable".
void RegisterSharePlugin(OrvantaPluginRegistrar* registrar) {
  PluginChannel(registrar).setMethodCallHandler(
      [](const MethodCall& call, const MethodChannel::Reply& reply) {
        if (call.method != "shareFiles") return reply(NotImplemented(call));
        const Json paths = Argument(call, "paths");
        QStringList folders;
        for (const Json& path : paths.is_array() ? paths : Json::array()) {
          const QFileInfo file(path.is_string() ? QString::fromStdString(path.get<std::string>())
                                                : QString());
          if (!file.isFile())
            return reply(MethodResult::error("file_not_found", "A file to share does not exist"));
          if (!folders.contains(file.absolutePath())) folders << file.absolutePath();
        }
        if (folders.isEmpty())
          return reply(MethodResult::error("file_not_found", "No file to share"));
        bool opened = true;
        for (const QString& folder : folders)
          opened = QDesktopServices::openUrl(QUrl::fromLocalFile(folder)) && opened;
        reply(MethodResult::success(opened ? "success" : "unavailable"));
      });
}

}  // namespace orvanta::plugins
