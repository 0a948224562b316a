// The platform plug-ins. Each registers one method channel named after its registration name.
#pragma once

#include "platform/engine/engine.h"

namespace orvanta::plugins {

struct PlatformPlugin {
  const char* name;
  void (*registerWith)(OrvantaPluginRegistrar* registrar);
};

void RegisterAppLinksPlugin(OrvantaPluginRegistrar* registrar);
void RegisterAudioPlayerPlugin(OrvantaPluginRegistrar* registrar);
void RegisterConnectivityPlugin(OrvantaPluginRegistrar* registrar);
void RegisterFileSelectorPlugin(OrvantaPluginRegistrar* registrar);
void RegisterCloudCorePlugin(OrvantaPluginRegistrar* registrar);
void RegisterSoundRecorderPlugin(OrvantaPluginRegistrar* registrar);
void RegisterTimeZonePlugin(OrvantaPluginRegistrar* registrar);
void RegisterTextToSpeechPlugin(OrvantaPluginRegistrar* registrar);
void RegisterGeolocationPlugin(OrvantaPluginRegistrar* registrar);
void RegisterLocalAuthPlugin(OrvantaPluginRegistrar* registrar);
void RegisterLocationPlugin(OrvantaPluginRegistrar* registrar);
void RegisterPermissionsPlugin(OrvantaPluginRegistrar* registrar);
void RegisterPrintingPlugin(OrvantaPluginRegistrar* registrar);
void RegisterSpeechToTextPlugin(OrvantaPluginRegistrar* registrar);
void RegisterUrlLauncherPlugin(OrvantaPluginRegistrar* registrar);
void RegisterSharePlugin(OrvantaPluginRegistrar* registrar);

// Registration names (and channel names), in the order the host registers them.
inline constexpr PlatformPlugin kPlatformPlugins[] = {
    {"app_links", RegisterAppLinksPlugin},        {"audio_player", RegisterAudioPlayerPlugin},
    {"connectivity", RegisterConnectivityPlugin}, {"file_selector", RegisterFileSelectorPlugin},
    {"cloud_core", RegisterCloudCorePlugin},      {"sound_recorder", RegisterSoundRecorderPlugin},
    {"time_zone", RegisterTimeZonePlugin},        {"text_to_speech", RegisterTextToSpeechPlugin},
    {"geolocation", RegisterGeolocationPlugin},   {"local_auth", RegisterLocalAuthPlugin},
    {"location", RegisterLocationPlugin},         {"permissions", RegisterPermissionsPlugin},
    {"printing", RegisterPrintingPlugin},         {"speech_to_text", RegisterSpeechToTextPlugin},
    {"url_launcher", RegisterUrlLauncherPlugin},  {"share", RegisterSharePlugin},
};

}  // namespace orvanta::plugins
