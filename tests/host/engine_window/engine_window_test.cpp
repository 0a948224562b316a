// The main window with the engine in one process, on Qt's offscreen platform.
#include "host/engine_window.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <QApplication>
#include <QTimeZone>
#include <QTimer>
#include <QtTest/QTest>

#include "platform/engine/method_channel.h"

namespace orvanta::host {
namespace {

using engine::Json;
using engine::MethodChannel;
using engine::MethodResult;

class EngineWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "engine_window_test";
    static char* argv[] = {name, nullptr};
    // Left to the end of the process: Qt tears its globals down in an order of its own.
    static auto* application = new QApplication(argc, argv);
    (void)application;
    QApplication::setQuitOnLastWindowClosed(false);
  }

  void SetUp() override {
    project_ = OrvantaEngineProjectCreate("data/assets", "data/icudtl.dat", HOST_RECORDING_APP);
  }
  void TearDown() override { OrvantaEngineProjectDestroy(project_); }

  std::unique_ptr<EngineWindow> Create() {
    auto window = std::make_unique<EngineWindow>(project_);
    EXPECT_TRUE(window->CreateNativeWindow("Orvanta Nest", {10, 10}, {1280, 720}));
    return window;
  }

  static MethodResult Call(EngineWindow& window, const std::string& channel,
                           const std::string& method, const Json& arguments = nullptr) {
    OrvantaEngineView* view = OrvantaEngineViewControllerGetView(window.ViewController());
    MethodChannel caller(OrvantaEngineViewGetMessenger(view), channel);
    auto task = [&]() -> QCoro::Task<MethodResult> {
      co_return co_await caller.invokeMethod(method, arguments);
    };
    return QCoro::waitFor(task());
  }

  OrvantaEngineProject* project_ = nullptr;
};

TEST_F(EngineWindowTest, RegistersTheSixteenPluginsInTheirOrder) {
  auto window = Create();
  OrvantaEngine* engine = OrvantaEngineViewControllerGetEngine(window->ViewController());
  std::vector<std::string> names;
  for (size_t index = 0; index < OrvantaEngineGetPluginCount(engine); ++index) {
    names.push_back(OrvantaEngineGetPluginName(engine, index));
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"app_links", "audio_player", "connectivity", "file_selector",
                                      "cloud_core", "sound_recorder", "time_zone", "text_to_speech",
                                      "geolocation", "local_auth", "location", "permissions",
                                      "printing", "speech_to_text", "url_launcher", "share"}));
}

TEST_F(EngineWindowTest, StaysHiddenUntilTheFirstFrameIsDrawn) {
  auto window = Create();
  QWidget* native = window->NativeWindow();
  EXPECT_FALSE(native->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([native] { return native->isVisible(); }, 5000));
  EXPECT_FALSE(native->isMinimized() || native->isMaximized());
  // The view fills the window.
  QWidget* view = native->findChild<QWidget*>("orvantaEngineView");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->geometry(), native->rect());
  native->resize(800, 500);
  EXPECT_EQ(view->geometry(), native->rect());
}

// The first frame alone does not show the window: only the window's next-frame callback does.
TEST_F(EngineWindowTest, AFrameDrawnWithoutTheWindowsCallbackLeavesItHidden) {
  auto window = Create();
  OrvantaEngine* engine = OrvantaEngineViewControllerGetEngine(window->ViewController());
  int frames = 0;
  OrvantaEngineSetNextFrameCallback(
      engine, [](void* count) { ++*static_cast<int*>(count); }, &frames);
  OrvantaEngineViewControllerForceRedraw(window->ViewController());
  ASSERT_TRUE(QTest::qWaitFor([&frames] { return frames == 1; }, 5000));
  QTest::qWait(20);
  EXPECT_FALSE(window->NativeWindow()->isVisible());
}

TEST_F(EngineWindowTest, TheNextFrameCallbackFiresOnceForAHiddenView) {
  OrvantaEngineViewController* controller = OrvantaEngineViewControllerCreate(300, 200, project_);
  OrvantaEngine* engine = OrvantaEngineViewControllerGetEngine(controller);
  ASSERT_NE(engine, nullptr);
  int frames = 0;
  OrvantaEngineSetNextFrameCallback(
      engine, [](void* count) { ++*static_cast<int*>(count); }, &frames);
  OrvantaEngineViewControllerForceRedraw(controller);
  ASSERT_TRUE(QTest::qWaitFor([&frames] { return frames == 1; }, 5000));
  OrvantaEngineViewControllerForceRedraw(controller);
  QTest::qWait(20);
  EXPECT_EQ(frames, 1);
  OrvantaEngineViewControllerDestroy(controller);
}

TEST_F(EngineWindowTest, ClosingEndsTheLoopWithZeroAndShutsTheEngineDown) {
  auto window = Create();
  window->SetQuitWhenClosed(true);
  QWidget* native = window->NativeWindow();
  QTimer::singleShot(0, native, [native] { native->close(); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(window->ViewController(), nullptr);
  EXPECT_EQ(window->NativeWindow(), nullptr);
}

TEST_F(EngineWindowTest, FailsWithoutAnAppLibrary) {
  OrvantaEngineProject* missing =
      OrvantaEngineProjectCreate("data/assets", "data/icudtl.dat", "/nonexistent/app.so");
  EngineWindow window(missing);
  OrvantaEngineProjectDestroy(missing);
  EXPECT_FALSE(window.CreateNativeWindow("Orvanta Nest", {10, 10}, {1280, 720}));
  EXPECT_FALSE(window.NativeWindow()->isVisible());
}

TEST_F(EngineWindowTest, PluginsWithoutAnImplementationRefuseEveryCall) {
  auto window = Create();
  for (const char* channel : {"app_links", "audio_player", "cloud_core", "sound_recorder",
                              "text_to_speech", "local_auth", "permissions", "speech_to_text"}) {
    const MethodResult result = Call(*window, channel, "initialize");
    EXPECT_EQ(result.errorCode(), "unimplemented") << channel;
    EXPECT_EQ(result.errorMessage(), "initialize is not implemented on this platform") << channel;
  }
}

TEST_F(EngineWindowTest, ImplementedPluginsAnswer) {
  auto window = Create();
  EXPECT_EQ(Call(*window, "time_zone", "getLocalTimezone").value(),
            QTimeZone::systemTimeZoneId().toStdString());
  EXPECT_TRUE(Call(*window, "time_zone", "getAvailableTimezones").value().is_array());
  EXPECT_TRUE(Call(*window, "connectivity", "check").value().is_array());
  EXPECT_EQ(Call(*window, "url_launcher", "canLaunch", {{"url", "https://example.org/x"}}).value(),
            true);
  EXPECT_EQ(Call(*window, "url_launcher", "canLaunch", {{"url", "no scheme"}}).value(), false);
  EXPECT_EQ(
      Call(*window, "share", "shareFiles", {{"paths", {"/nonexistent/report.pdf"}}}).errorCode(),
      "file_not_found");
  EXPECT_EQ(
      Call(*window, "printing", "printImages", {{"images", {"/nonexistent/page.png"}}}).errorCode(),
      "bad_image");
  EXPECT_EQ(Call(*window, "geolocation", "unknownMethod").errorCode(), "unimplemented");
}

}  // namespace
}  // namespace orvanta::host
