#include <QEvent>
#include <QTimer>

#include "platform/engine/engine_internal.h"

OrvantaEngineViewController* OrvantaEngineViewControllerCreate(
    int width, int height, const OrvantaEngineProject* project) {
  auto* controller = new OrvantaEngineViewController;
  controller->project = *project;
  for (const std::string& argument : controller->project.arguments)
    controller->argv.push_back(argument.c_str());

  controller->app_library.setFileName(
      QString::fromStdString(ResolveBundlePath(project->app_library_path)));
  auto entry = reinterpret_cast<OrvantaAppEntryPoint>(
      controller->app_library.resolve(ORVANTA_APP_ENTRY_SYMBOL));
  if (!entry) return controller;

  controller->engine = std::make_unique<OrvantaEngine>();
  controller->view = std::make_unique<OrvantaEngineView>();
  OrvantaEngineView* view = controller->view.get();
  view->widget = new QWidget;
  view->widget->setObjectName("orvantaEngineView");
  view->widget->resize(width, height);
  view->widget->installEventFilter(&controller->engine->frame_watcher);
  view->messenger = &controller->engine->messenger;
  view->assets_path = ResolveBundlePath(project->assets_path);
  controller->engine->view = view;

  QTimer::singleShot(0, view->widget.data(), [entry, view, controller] {
    entry(view, static_cast<int>(controller->argv.size()), controller->argv.data());
  });
  return controller;
}

void OrvantaEngineViewControllerDestroy(OrvantaEngineViewController* controller) {
  if (controller->view) delete controller->view->widget.data();
  delete controller;
}

OrvantaEngine* OrvantaEngineViewControllerGetEngine(OrvantaEngineViewController* controller) {
  return controller->engine.get();
}

OrvantaEngineView* OrvantaEngineViewControllerGetView(OrvantaEngineViewController* controller) {
  return controller->view.get();
}

void OrvantaEngineViewControllerForceRedraw(OrvantaEngineViewController* controller) {
  if (!controller->view || !controller->view->widget) return;
  QWidget* widget = controller->view->widget;
  QTimer::singleShot(0, widget, [widget] {
    if (widget->isVisible()) {
      widget->repaint();
    } else {
      // A hidden view still draws its frame, so a host can wait for it before showing the window.
      (void)widget->grab();
    }
  });
}

bool OrvantaEngineViewControllerHandleTopLevelWindowEvent(OrvantaEngineViewController* controller,
                                                          void* qevent) {
  auto* event = static_cast<QEvent*>(qevent);
  // A new desktop theme changes the colours the app draws with; the window handles the event too.
  if (event->type() == QEvent::ThemeChange && controller->view && controller->view->widget) {
    controller->view->widget->update();
  }
  return false;
}

void* OrvantaEngineViewGetNativeWindow(OrvantaEngineView* view) {
  return view->widget.data();
}

OrvantaMessenger* OrvantaEngineViewGetMessenger(OrvantaEngineView* view) {
  return view->messenger;
}

const char* OrvantaEngineViewGetAssetsPath(OrvantaEngineView* view) {
  return view->assets_path.c_str();
}
