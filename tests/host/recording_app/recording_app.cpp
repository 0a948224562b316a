// A test app library: records what it was given and what its window looks like once shown,
// asks a plug-in this platform lacks, then closes the window. The record goes to the file in
// ORVANTA_TEST_RECORD as one JSON object; without it the library only shows a label.
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/engine/engine.h"
#include "platform/engine/method_channel.h"

namespace {

using orvanta::engine::Json;
using orvanta::engine::MethodChannel;
using orvanta::engine::MethodResult;

void Save(const Json& record) {
  QFile file(qEnvironmentVariable("ORVANTA_TEST_RECORD"));
  if (file.open(QIODevice::WriteOnly)) file.write(QByteArray::fromStdString(record.dump()));
}

void RecordShownWindow(OrvantaEngineView* view, QWidget* window, std::shared_ptr<Json> record) {
  const double ratio = window->devicePixelRatioF();
  (*record)["title"] = window->windowTitle().toStdString();
  (*record)["x"] = static_cast<int>(window->x() * ratio);
  (*record)["y"] = static_cast<int>(window->y() * ratio);
  (*record)["width"] = static_cast<int>(window->width() * ratio);
  (*record)["height"] = static_cast<int>(window->height() * ratio);
  MethodChannel(OrvantaEngineViewGetMessenger(view), "text_to_speech")
      .invokeMethod("speak", {{"text", "hello"}}, [window, record](MethodResult result) {
        (*record)["speakCode"] = result.errorCode();
        (*record)["speakMessage"] = result.errorMessage();
        Save(*record);
        window->close();
      });
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void orvanta_app_main(OrvantaEngineView* view,
                                                                        int argc,
                                                                        const char* const* argv) {
  auto* root = static_cast<QWidget*>(OrvantaEngineViewGetNativeWindow(view));
  new QLabel("recording", root);
  if (qEnvironmentVariableIsEmpty("ORVANTA_TEST_RECORD")) return;

  auto record = std::make_shared<Json>();
  (*record)["args"] = Json::array();
  for (int index = 0; index < argc; ++index) (*record)["args"].push_back(argv[index]);
  QWidget* window = root->window();
  (*record)["visibleAtEntry"] = window->isVisible();

  auto* poll = new QTimer(root);
  QObject::connect(poll, &QTimer::timeout, root, [view, window, record, poll] {
    if (!window->isVisible()) return;
    poll->stop();
    RecordShownWindow(view, window, record);
  });
  poll->start(5);
}
