// Recording is a phone-side feature.
#include "platform/plugins/plugin_channel.h"
#include "platform/plugins/plugins.h"

namespace orvanta::plugins {

void RegisterSoundRecorderPlugin(OrvantaPluginRegistrar* registrar) {
  RegisterUnimplementedPlugin(registrar);
}

}  // namespace orvanta::plugins
