#include "platform/plugins/plugin_channel.h"

namespace orvanta::plugins {

MethodChannel PluginChannel(OrvantaPluginRegistrar* registrar) {
  return MethodChannel(OrvantaPluginRegistrarGetMessenger(registrar),
                       OrvantaPluginRegistrarGetName(registrar));
}

Json Argument(const MethodCall& call, const char* key) {
  if (!call.arguments.is_object() || !call.arguments.contains(key)) return nullptr;
  return call.arguments[key];
}

MethodResult NotImplemented(const MethodCall& call) {
  return MethodResult::error("unimplemented", call.method + " is not implemented on this platform");
}

void RegisterUnimplementedPlugin(OrvantaPluginRegistrar* registrar) {
  PluginChannel(registrar).setMethodCallHandler(
      [](const MethodCall& call, const MethodChannel::Reply& reply) {
        reply(NotImplemented(call));
      });
}

}  // namespace orvanta::plugins
