// The main window that hosts the engine's view; shown once the engine has drawn its first frame.
#pragma once

#include <memory>

#include "host/main_window.h"
#include "platform/engine/engine.h"

namespace orvanta::host {

class EngineWindow : public MainWindow {
 public:
  explicit EngineWindow(const OrvantaEngineProject* project);
  ~EngineWindow() override;

  // Null before creation, when the engine failed, and after the window closed.
  OrvantaEngineViewController* ViewController() const { return view_controller_; }

 protected:
  bool HandleMessage(QEvent* event) override;
  bool OnCreate() override;
  void OnWindowDestroyed() override;

 private:
  struct ProjectDeleter {
    void operator()(OrvantaEngineProject* project) const { OrvantaEngineProjectDestroy(project); }
  };
  std::unique_ptr<OrvantaEngineProject, ProjectDeleter> project_;
  OrvantaEngineViewController* view_controller_ = nullptr;
};

}  // namespace orvanta::host
