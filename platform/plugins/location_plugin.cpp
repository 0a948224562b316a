// The second location interface of the app, on the same Qt Positioning queries.
#include "platform/plugins/plugins.h"
#include "platform/plugins/position_query.h"

namespace orvanta::plugins {

void RegisterLocationPlugin(OrvantaPluginRegistrar* registrar) {
  PluginChannel(registrar).setMethodCallHandler(
      [](const MethodCall& call, const MethodChannel::Reply& reply) {
        if (call.method == "serviceEnabled")
          return reply(MethodResult::success(PositionServiceAvailable()));
        if (call.method == "getLocation") return QueryCurrentPosition(call, reply);
        reply(NotImplemented(call));
      });
}

}  // namespace orvanta::plugins
