// Geolocation on Qt Positioning. The desktop's location agent decides on access per request,
// so a present service counts as permitted and a refusal comes back as "permission_denied".
#include "platform/plugins/plugins.h"
#include "platform/plugins/position_query.h"

namespace orvanta::plugins {

void RegisterGeolocationPlugin(OrvantaPluginRegistrar* registrar) {
  PluginChannel(registrar).setMethodCallHandler(
      [](const MethodCall& call, const MethodChannel::Reply& reply) {
        if (call.method == "isLocationServiceEnabled")
          return reply(MethodResult::success(PositionServiceAvailable()));
        if (call.method == "checkPermission" || call.method == "requestPermission") {
          return reply(MethodResult::success(PositionServiceAvailable() ? "whileInUse" : "denied"));
        }
        if (call.method == "getCurrentPosition") {
          return QueryCurrentPosition(call, reply);
        }
        reply(NotImplemented(call));
      });
}

}  // namespace orvanta::plugins
