#include "platform/plugins/plugin_window.h"

namespace orvanta::plugins {

QWidget* DialogParent(OrvantaPluginRegistrar* registrar) {
  OrvantaEngineView* view = OrvantaPluginRegistrarGetView(registrar);
  auto* widget = view ? static_cast<QWidget*>(OrvantaEngineViewGetNativeWindow(view)) : nullptr;
  return widget ? widget->window() : nullptr;
}

}  // namespace orvanta::plugins
