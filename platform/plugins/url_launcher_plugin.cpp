// Opening URLs with the desktop's default handlers.
#include <QDesktopServices>
#include <QUrl>

#include "platform/plugins/plugin_channel.h"
#include "platform/plugins/plugins.h"

namespace orvanta::plugins {

// "canLaunch" and "launch" take {"url"} and answer a bool.
void RegisterUrlLauncherPlugin(OrvantaPluginRegistrar* registrar) {
  PluginChannel(registrar).setMethodCallHandler([](const MethodCall& call,
                                                   const MethodChannel::Reply& reply) {
    const Json text = Argument(call, "url");
    const QUrl url(text.is_string() ? QString::fromStdString(text.get<std::string>()) : QString(),
                   QUrl::StrictMode);
    const bool usable = url.isValid() && !url.scheme().isEmpty();
    if (call.method == "canLaunch") return reply(MethodResult::success(usable));
    if (call.method == "launch")
      return reply(MethodResult::success(usable && QDesktopServices::openUrl(url)));
    reply(NotImplemented(call));
  });
}

}  // namespace orvanta::plugins
