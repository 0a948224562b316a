// Deep links into the app have no desktop registration here.
#include "platform/plugins/plugin_channel.h"
#include "platform/plugins/plugins.h"

namespace orvanta::plugins {

void RegisterAppLinksPlugin(OrvantaPluginRegistrar* registrar) {
  RegisterUnimplementedPlugin(registrar);
}

}  // namespace orvanta::plugins
