#include <gtest/gtest.h>

#include "app/family/desktop_device_store.h"
#include "tests/app/remote_phone/phone_on_relay_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Json;
using app::WindowsAndroidControlViewState;
using std::chrono::milliseconds;

const QString kRequesting = QStringLiteral("Requesting location from device…");
const QString kNoResponse = QStringLiteral("No location response — device may be offline.");

class PhoneLocationWebsitesTest : public PhoneOnRelayTest {
 protected:
  // The phone reports a position; returns once the view has it.
  void reportPosition(WindowsAndroidControlViewState& state, double lat, double lng) {
    phoneDevice_->send(
        {{"type", "location_update"}, {"childId", kToken}, {"lat", lat}, {"lng", lng}});
    ASSERT_TRUE(waitUntil([&] { return state.fields().lat == lat && state.fields().lng == lng; }));
  }
};

TEST_F(PhoneLocationWebsitesTest, EachLocationRequestEndsOnlyThroughItsOwnTimerOrAPosition) {
  auto& state = show(phone_);
  QList<std::tuple<double, double, int>> moves;
  QObject::connect(&state, &WindowsAndroidControlViewState::mapMoveRequested, &state,
                   [&](double lat, double lng, int zoom) {
                     moves.append({lat, lng, zoom});
                   });

  // No answer: the button stays busy for 10 s, then says so.
  const int before = phoneGot("request_location").size();
  runTask(state.requestLocation());
  EXPECT_TRUE(state.fields().locating);
  EXPECT_EQ(snacks_, QStringList{kRequesting});
  ASSERT_TRUE(waitUntil([&] { return phoneGot("request_location").size() > before; }));
  timers_.advance(milliseconds(9999));
  EXPECT_TRUE(state.fields().locating);
  timers_.advance(milliseconds(1));
  EXPECT_FALSE(state.fields().locating);
  EXPECT_EQ(snacks_, (QStringList{kRequesting, kNoResponse}));

  // A late position still moves the map, without a message.
  snacks_.clear();
  reportPosition(state, 48.1, 11.5);
  EXPECT_TRUE(snacks_.isEmpty());
  ASSERT_FALSE(moves.isEmpty());
  EXPECT_EQ(moves.last(), std::make_tuple(48.1, 11.5, 15));

  // Answered at 2 s, asked again at 5 s: the first timer (at 10 s) leaves the second alone.
  snacks_.clear();
  runTask(state.requestLocation());
  timers_.advance(milliseconds(2000));
  reportPosition(state, 48.12346, 11.56781);
  EXPECT_FALSE(state.fields().locating);
  EXPECT_EQ(snacks_, (QStringList{kRequesting, "Location updated (48.1235, 11.5678)"}));
  timers_.advance(milliseconds(3000));
  runTask(state.requestLocation());
  timers_.advance(milliseconds(5000));
  EXPECT_TRUE(state.fields().locating) << "the first request's timer ended the second";
  timers_.advance(milliseconds(5000));
  EXPECT_FALSE(state.fields().locating);
  EXPECT_EQ(snacks_.last(), kNoResponse);
}

TEST_F(PhoneLocationWebsitesTest, ATypedDomainIsTrimmedLowerCasedSentAndKept) {
  struct Case {
    const char* typed;
    bool accepted;
    QStringList blocked;
    QStringList snacks;
  };
  const std::vector<Case> cases = {
      {"  Example.COM  ", true, {"example.com"}, {}},
      {"   ", false, {"example.com"}, {}},
      {" Portal.Orvanta-Nest.example",
       false,
       {"example.com"},
       {"System domain cannot be blocked or displayed."}},
      {"example.com", true, {"example.com"}, {}},
  };
  auto& state = show(phone_);
  int sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    snacks_.clear();
    EXPECT_EQ(state.blockTypedWebsite(QString::fromUtf8(c.typed)), c.accepted);
    EXPECT_EQ(state.fields().blockedWebsites, c.blocked);
    EXPECT_EQ(snacks_, c.snacks);
    if (c.accepted) ++sent;
    ASSERT_TRUE(waitUntil([&] { return phoneGot("block_website").size() == sent; }));
  }
  const PeerJson last = phoneGot("block_website").last();
  EXPECT_EQ(last["domain"], "example.com");
  EXPECT_EQ(last["block"], true);
  ASSERT_TRUE(waitUntil([&] {
    const auto stored = runTask(app::DesktopDeviceStore::loadAndroidCache(kToken));
    return stored && (*stored)["blockedWebsites"] == Json::array({"example.com"});
  }));

  // A row's button unblocks it again.
  runTask(state.toggleWebsite("example.com"));
  EXPECT_TRUE(state.fields().blockedWebsites.isEmpty());
  ASSERT_TRUE(waitUntil([&] { return phoneGot("block_website").size() == sent + 1; }));
  EXPECT_EQ(phoneGot("block_website").last()["block"], false);
}

TEST_F(PhoneLocationWebsitesTest, ABlockThatCannotReachTheRelayIsRolledBackAndSaysSo) {
  relayAt(QStringLiteral("127.0.0.1:1"));  // nothing listens there
  auto& state = show(phone_, false);
  state.updateFields([](app::PhoneViewFields& f) { f.blockedWebsites = {"kept.example"}; });
  snacks_.clear();
  runTask(state.toggleWebsite("games.example"));
  EXPECT_EQ(state.fields().blockedWebsites, QStringList{"kept.example"});
  runTask(state.toggleWebsite("kept.example"));
  EXPECT_EQ(state.fields().blockedWebsites, QStringList{"kept.example"});
  EXPECT_EQ(snacks_, (QStringList{"Not delivered: Kid's phone is offline",
                                  "Not delivered: Kid's phone is offline"}));
}

}  // namespace
}  // namespace orvanta::testing
