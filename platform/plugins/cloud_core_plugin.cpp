// The cloud SDK has no desktop build; the app never initialises it here.
#include "platform/plugins/plugin_channel.h"
#include "platform/plugins/plugins.h"

namespace orvanta::plugins {

void RegisterCloudCorePlugin(OrvantaPluginRegistrar* registrar) {
  RegisterUnimplementedPlugin(registrar);
}

}  // namespace orvanta::plugins
