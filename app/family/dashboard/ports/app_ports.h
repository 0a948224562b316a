// What the family app talks to outside itself; the entry gives the real ones, tests and
// screenshots give scripted ones. Both outlive the app's widgets.
#pragma once

#include <QString>

namespace orvanta::platform {
class LocationProvider;
}

namespace orvanta::app {

class ServicePort;

struct AppPorts {
  ServicePort& service;
  platform::LocationProvider& location;
  QString assetsPath;  // the bundle's asset folder
};

}  // namespace orvanta::app
