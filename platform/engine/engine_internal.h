// The objects behind the engine's C handles; only the engine's own sources see them.
#pragma once

#include <QLibrary>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

struct OrvantaEngineProject {
  std::string assets_path;
  std::string icu_data_path;
  std::string app_library_path;
  std::vector<std::string> arguments;
};

struct OrvantaMessenger {
  struct Handler {
    OrvantaMessageHandler function = nullptr;
    void* user_data = nullptr;
    OrvantaVoidCallback destroy_user_data = nullptr;
    ~Handler() {
      if (destroy_user_data) destroy_user_data(user_data);
    }
  };
  // Queued deliveries run in this context, so none outlives the messenger.
  QObject context;
  std::map<std::string, std::unique_ptr<Handler>> handlers;
};

struct OrvantaMessageResponseHandle {
  OrvantaBinaryReply reply = nullptr;
  void* user_data = nullptr;
};

struct OrvantaEngineView {
  QPointer<QWidget> widget;
  OrvantaMessenger* messenger = nullptr;
  std::string assets_path;
};

struct OrvantaPluginRegistrar {
  std::string name;
  OrvantaEngine* engine = nullptr;
};

// Watches the view's paint events for the one-shot next-frame callback.
class FrameWatcher : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override;
  OrvantaVoidCallback callback = nullptr;
  void* user_data = nullptr;
};

struct OrvantaEngine {
  OrvantaEngineView* view = nullptr;
  OrvantaMessenger messenger;
  std::vector<std::unique_ptr<OrvantaPluginRegistrar>> registrars;
  FrameWatcher frame_watcher;
};

struct OrvantaEngineViewController {
  OrvantaEngineProject project;
  std::vector<const char*> argv;
  // Never unloaded: objects of the app may outlive the controller until the process ends.
  QLibrary app_library;
  std::unique_ptr<OrvantaEngine> engine;
  std::unique_ptr<OrvantaEngineView> view;
};

// An absolute path: relative ones are taken from the running program's folder.
std::string ResolveBundlePath(const std::string& path);
