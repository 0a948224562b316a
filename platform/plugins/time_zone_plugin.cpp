// The system's time zone and the known zone names, from Qt's time-zone database.
#include <QTimeZone>

#include "platform/plugins/plugin_channel.h"
#include "platform/plugins/plugins.h"

namespace orvanta::plugins {

void RegisterTimeZonePlugin(OrvantaPluginRegistrar* registrar) {
  PluginChannel(registrar).setMethodCallHandler(
      [](const MethodCall& call, const MethodChannel::Reply& reply) {
        if (call.method == "getLocalTimezone") {
          return reply(MethodResult::success(QTimeZone::systemTimeZoneId().toStdString()));
        }
        if (call.method == "getAvailableTimezones") {
          Json names = Json::array();
          for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
            names.push_back(id.toStdString());
          return reply(MethodResult::success(std::move(names)));
        }
        reply(NotImplemented(call));
      });
}

}  // namespace orvanta::plugins
