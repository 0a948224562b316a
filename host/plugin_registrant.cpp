#include "host/plugin_registrant.h"

#include "platform/plugins/plugins.h"

namespace orvanta::host {

void RegisterPlugins(OrvantaEngine* engine) {
  for (const plugins::PlatformPlugin& plugin : plugins::kPlatformPlugins) {
    plugin.registerWith(OrvantaEngineGetRegistrarForPlugin(engine, plugin.name));
  }
}

}  // namespace orvanta::host
