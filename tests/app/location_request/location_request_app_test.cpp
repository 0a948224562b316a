// The location-request window's run against scripted ports: a window closed during a wait
// leaves its ports alone, whoever owns them.
#include "app/family/dashboard/location_request_app.h"

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "platform/location/fake_location_provider.h"
#include "tests/support/app/scripted_service_port.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::app {
namespace {

// One window with ports of its own, as a caller that drops all three together holds them.
struct Request {
  std::unique_ptr<testing::ScriptedServicePort> service =
      std::make_unique<testing::ScriptedServicePort>();
  std::unique_ptr<platform::FakeLocationProvider> location =
      std::make_unique<platform::FakeLocationProvider>();
  std::unique_ptr<LocationRequestApp> window;

  Request() {
    window = std::make_unique<LocationRequestApp>(AppPorts{*service, *location, QString()},
                                                  "00112233445566778899aabbccddeeff");
    window->resize(440, 220);
    window->show();
  }
};

TEST(LocationRequestApp, AWindowClosedDuringItsWaitAsksNothingMore) {
  testing::ensureWidgetApplication();
  auto closed = std::make_unique<Request>();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(closed->window.get()));
  // The run started with the first frame and now waits its 300 ms; the window goes, and its
  // ports with it (a freed provider here would crash the run when it resumed).
  closed->window.reset();
  closed.reset();

  // A second window's wait ends after the first one's: once it has asked, the first had its turn.
  Request later;
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return later.service->count("--location-result") == 1; }, 5000));
  EXPECT_GT(later.location->questions, 0);
  EXPECT_EQ(later.service->calls().size(), 1);
}

TEST(LocationRequestApp, TheOutcomeIsShownAndTheResultLineSent) {
  testing::ensureWidgetApplication();
  Request request;
  request.service->setDefault("--location-result", {"ok"});
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return request.window->message() == "Location shared with your linked parent."; },
      5000));
  ASSERT_EQ(request.service->calls().size(), 1);
  EXPECT_EQ(request.service->calls()[0].options,
            QStringList({"--location-result", "00112233445566778899aabbccddeeff"}));
  EXPECT_EQ(request.service->calls()[0].line, "52.520008\t13.404954\t12.0");
}

}  // namespace
}  // namespace orvanta::app
