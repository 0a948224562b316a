#include "host/engine_window.h"

#include <QEvent>

#include "host/plugin_registrant.h"

namespace orvanta::host {

EngineWindow::EngineWindow(const OrvantaEngineProject* project)
    : project_(OrvantaEngineProjectCopy(project)) {}

EngineWindow::~EngineWindow() {
  OnWindowDestroyed();
}

bool EngineWindow::OnCreate() {
  if (!MainWindow::OnCreate()) return false;
  const QRect frame = ClientRect();
  OnWindowDestroyed();
  view_controller_ =
      OrvantaEngineViewControllerCreate(frame.width(), frame.height(), project_.get());
  OrvantaEngine* engine = OrvantaEngineViewControllerGetEngine(view_controller_);
  OrvantaEngineView* view = OrvantaEngineViewControllerGetView(view_controller_);
  if (!engine || !view) return false;
  RegisterPlugins(engine);
  AttachChildView(static_cast<QWidget*>(OrvantaEngineViewGetNativeWindow(view)));
  OrvantaEngineSetNextFrameCallback(
      engine, [](void* window) { static_cast<EngineWindow*>(window)->ShowNativeWindow(); }, this);
  // A frame stays pending even when the first one was drawn before the callback was set.
  OrvantaEngineViewControllerForceRedraw(view_controller_);
  return true;
}

bool EngineWindow::HandleMessage(QEvent* event) {
  if (view_controller_) {
    if (OrvantaEngineViewControllerHandleTopLevelWindowEvent(view_controller_, event)) return true;
    if (event->type() == QEvent::ApplicationFontChange) {
      if (OrvantaEngine* engine = OrvantaEngineViewControllerGetEngine(view_controller_)) {
        OrvantaEngineReloadSystemFonts(engine);
      }
    }
  }
  return MainWindow::HandleMessage(event);
}

void EngineWindow::OnWindowDestroyed() {
  if (!view_controller_) return;
  OrvantaEngineViewController* controller = view_controller_;
  view_controller_ = nullptr;
  OrvantaEngineViewControllerDestroy(controller);
}

}  // namespace orvanta::host
