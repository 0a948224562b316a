// Network connectivity from Qt's network information backend (NetworkManager here).
#include <QNetworkInformation>

#include "platform/plugins/plugin_channel.h"
#include "platform/plugins/plugins.h"

namespace orvanta::plugins {
namespace {

// "check" answers a list of: "wifi", "ethernet", "mobile", "bluetooth", "other" or "none".
Json CurrentConnectivity() {
  QNetworkInformation* information = QNetworkInformation::instance();
  if (!information &&
      QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
    information = QNetworkInformation::instance();
  }
  // Without a backend the state is unknown; callers then keep trying the network.
  if (!information || information->reachability() == QNetworkInformation::Reachability::Unknown) {
    return Json::array({"other"});
  }
  if (information->reachability() == QNetworkInformation::Reachability::Disconnected)
    return Json::array({"none"});
  switch (information->transportMedium()) {
    case QNetworkInformation::TransportMedium::WiFi:
      return Json::array({"wifi"});
    case QNetworkInformation::TransportMedium::Ethernet:
      return Json::array({"ethernet"});
    case QNetworkInformation::TransportMedium::Cellular:
      return Json::array({"mobile"});
    case QNetworkInformation::TransportMedium::Bluetooth:
      return Json::array({"bluetooth"});
    default:
      return Json::array({"other"});
  }
}

}  // namespace

void RegisterConnectivityPlugin(OrvantaPluginRegistrar* registrar) {
  PluginChannel(registrar).setMethodCallHandler(
      [](const MethodCall& call, const MethodChannel::Reply& reply) {
        if (call.method == "check") return reply(MethodResult::success(CurrentConnectivity()));
        reply(NotImplemented(call));
      });
}

}  // namespace orvanta::plugins
