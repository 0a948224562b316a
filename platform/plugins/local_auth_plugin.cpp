// No biometric or device-credential prompt on this platform.
#include "platform/plugins/plugin_channel.h"
#include "platform/plugins/plugins.h"

namespace orvanta::plugins {

void RegisterLocalAuthPlugin(OrvantaPluginRegistrar* registrar) {
  RegisterUnimplementedPlugin(registrar);
}

}  // namespace orvanta::plugins
