// What the family app talks to outside itself: the service program, a linked PC over the relay
// and the location. The entry gives the real ones, tests and screenshots give scripted ones;
// both outlive the app's widgets.
#pragma once

#include <QString>

namespace orvanta::platform {
class LocationProvider;
}

namespace orvanta::app {

class RelayPort;
class ServicePort;

struct AppPorts {
  ServicePort& service;
  RelayPort& relay;
  platform::LocationProvider& location;
  QString assetsPath;  // the bundle's asset folder
};

}  // namespace orvanta::app
