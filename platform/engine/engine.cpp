#include <QEvent>
#include <QFont>
#include <QTimer>

#include "platform/engine/engine_internal.h"

bool FrameWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && callback) {
    OrvantaVoidCallback pending = callback;
    void* data = user_data;
    callback = nullptr;
    user_data = nullptr;
    // Runs once the paint in progress has finished.
    QTimer::singleShot(0, watched, [pending, data] { pending(data); });
  }
  return false;
}

OrvantaPluginRegistrar* OrvantaEngineGetRegistrarForPlugin(OrvantaEngine* engine,
                                                           const char* plugin_name) {
  for (const auto& registrar : engine->registrars) {
    if (registrar->name == plugin_name) return registrar.get();
  }
  engine->registrars.push_back(
      std::make_unique<OrvantaPluginRegistrar>(OrvantaPluginRegistrar{plugin_name, engine}));
  return engine->registrars.back().get();
}

size_t OrvantaEngineGetPluginCount(OrvantaEngine* engine) {
  return engine->registrars.size();
}

const char* OrvantaEngineGetPluginName(OrvantaEngine* engine, size_t index) {
  return index < engine->registrars.size() ? engine->registrars[index]->name.c_str() : nullptr;
}

void OrvantaEngineSetNextFrameCallback(OrvantaEngine* engine, OrvantaVoidCallback callback,
                                       void* user_data) {
  engine->frame_watcher.callback = callback;
  engine->frame_watcher.user_data = user_data;
}

void OrvantaEngineReloadSystemFonts(OrvantaEngine* engine) {
  QWidget* widget = engine->view->widget;
  if (!widget) return;
  // An unset font follows the application's font again, which Qt re-reads from the desktop.
  widget->setFont(QFont());
  widget->updateGeometry();
  widget->update();
}

const char* OrvantaPluginRegistrarGetName(OrvantaPluginRegistrar* registrar) {
  return registrar->name.c_str();
}

OrvantaMessenger* OrvantaPluginRegistrarGetMessenger(OrvantaPluginRegistrar* registrar) {
  return &registrar->engine->messenger;
}

OrvantaEngineView* OrvantaPluginRegistrarGetView(OrvantaPluginRegistrar* registrar) {
  return registrar->engine->view;
}
