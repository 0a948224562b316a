// The location-request window's run against scripted ports: a window closed during a wait
// leaves its ports alone, whoever owns them.
#include "app/family/dashboard/location/location_request_app.h"

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "platform/location/fake_location_provider.h"
#include "tests/support/app/fake_timers.h"
#include "tests/support/app/scripted_relay_port.h"
#include "tests/support/app/scripted_service_port.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::app {
namespace {

// One window with ports of its own.
struct Request {
  std::unique_ptr<testing::ScriptedServicePort> service =
      std::make_unique<testing::ScriptedServicePort>();
  std::unique_ptr<testing::ScriptedRelayPort> relay =
      std::make_unique<testing::ScriptedRelayPort>();
  std::unique_ptr<platform::FakeLocationProvider> location =
      std::make_unique<platform::FakeLocationProvider>();
  std::unique_ptr<LocationRequestApp> window;

  Request() {
    window = std::make_unique<LocationRequestApp>(AppPorts{*service, *relay, *location, QString()},
                                                  "00112233445566778899aabbccddeeff");
    window->resize(440, 220);
    window->show();
  }
};

// The run has begun its first wait (the 300 ms before it asks).
bool waiting(const testing::FakeTimers& timers) {
  return QTest::qWaitFor([&] { return timers.activeCount() > 0; }, 5000);
}

TEST(LocationRequestApp, AWindowClosedDuringItsWaitAsksNothingMore) {
  testing::ensureWidgetApplication();
  testing::FakeTimers timers;
  Request closed;
  ASSERT_TRUE(waiting(timers));
  // The window goes during the wait. Its ports stay here only to show they are never asked
  // again: a caller may free them with the window.
  closed.window.reset();
  timers.advance(std::chrono::seconds(30));
  EXPECT_EQ(closed.location->questions, 0);
  EXPECT_TRUE(closed.service->calls().isEmpty());
}

TEST(LocationRequestApp, TheOutcomeIsShownAndTheResultLineSent) {
  testing::ensureWidgetApplication();
  testing::FakeTimers timers;
  Request request;
  request.service->setDefault("--location-result", {"ok"});
  ASSERT_TRUE(waiting(timers));
  timers.advance(std::chrono::milliseconds(300));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return request.window->message() == "Location shared with your linked parent."; },
      5000));
  ASSERT_EQ(request.service->calls().size(), 1);
  EXPECT_EQ(request.service->calls()[0].options,
            QStringList({"--location-result", "00112233445566778899aabbccddeeff"}));
  EXPECT_EQ(request.service->calls()[0].line, "52.520008\t13.404954\t12.0");
  // The outcome stays 2 s; the window then ends the app (no event loop runs here).
  timers.advance(std::chrono::seconds(2));
  request.window.reset();
}

}  // namespace
}  // namespace orvanta::app
