// Desktop programs hold no runtime permissions to ask for.
#include "platform/plugins/plugin_channel.h"
#include "platform/plugins/plugins.h"

namespace orvanta::plugins {

void RegisterPermissionsPlugin(OrvantaPluginRegistrar* registrar) {
  RegisterUnimplementedPlugin(registrar);
}

}  // namespace orvanta::plugins
