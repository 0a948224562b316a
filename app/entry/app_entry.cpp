// The app library's entry point: the family app, or the location-request app.
#include <QStringList>

#include "app/entry/entry_location.h"
#include "app/family/dashboard/ports/relay_port.h"
#include "app/family/dashboard/ports/service_command_channel.h"
#include "app/family/dashboard/shell/run_windows_family_app.h"
#include "platform/engine/engine.h"

extern "C" __attribute__((visibility("default"))) void orvanta_app_main(OrvantaEngineView* view,
                                                                        int argc,
                                                                        const char* const* argv) {
  using namespace orvanta;
  auto* root = static_cast<QWidget*>(OrvantaEngineViewGetNativeWindow(view));
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromUtf8(argv[i]);
  // The ports live as long as the app library: the app's widgets reach them until the end.
  static app::ServiceCommandChannel service;
  static app::RemoteDeviceRelayPort relay;
  const app::AppPorts ports{service, relay, app::entryLocationProvider(),
                            QString::fromUtf8(OrvantaEngineViewGetAssetsPath(view))};
  app::runWindowsFamilyApp(root, arguments, ports);
}
