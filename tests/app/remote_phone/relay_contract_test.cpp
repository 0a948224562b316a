#include <gtest/gtest.h>

#include <functional>

#include "app/family/remote/phone/phone_snapshot.h"
#include "app/family/remote/phone/windows_android_control_view_state.h"
#include "tests/app/phone_relay/phone_relay_fixture.h"
#include "tests/app/remote_phone/remote_phone_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Json;
using std::chrono::milliseconds;

constexpr qsizetype kFrameLimit = 204800;

// What both clients of the family relay fix about it, checked for the desktop phone view and
// for the phone-side client on one relay peer.
class RelayContractTest : public PhoneRelayTest {
 protected:
  void TearDown() override {
    view_.reset();
    PhoneRelayTest::TearDown();
  }
  void showView() {
    view_ = std::make_unique<app::WindowsAndroidControlViewState>(ports_, phone_);
    auto* view = view_.get();
    ASSERT_TRUE(waitUntil([&] { return view->fields().relayConnected; }));
  }
  // The family frames the peer got on one connection, once at least `count` arrived.
  QList<Json> frames(int connection, int count) {
    waitUntil([&] { return peer_->familyFramesOf(connection).size() >= count; });
    return peer_->familyFramesOf(connection);
  }
  QString firstQuery() const {
    for (const auto& received : peer_->received())
      if (received.path == QLatin1String("/")) return received.query;
    return {};
  }
  bool peerGotText(const std::function<bool(const QString&)>& match) const {
    for (const auto& received : peer_->received())
      if (match(received.text)) return true;
    return false;
  }

  RecordingRelayPort relay_;
  app::DesktopPhoneStore store_;
  app::PhoneViewPorts ports_{relay_, store_};
  std::unique_ptr<app::WindowsAndroidControlViewState> view_;
  app::LinkedAndroidDevice phone_{QLatin1String(kChildToken), QStringLiteral("Kid"), 0, false};
};

struct ContractClient {
  const char* name;
  const char* role;
  std::function<void(RelayContractTest&)> connect;
  std::function<QString(RelayContractTest&)> ownId;
  std::function<void(RelayContractTest&)> reconnect;  // after the relay dropped it
  std::function<void(RelayContractTest&, const QString& payload)> send;
};

class RelayContractClientsTest : public RelayContractTest,
                                 public ::testing::WithParamInterface<ContractClient> {
 public:
  void becomeParentPhone() {
    database_.addChild(QLatin1String(kChildToken));
    becomeParent();
    ASSERT_TRUE(connect());
  }
  void becomeChildPhone() {
    becomeChild();
    ASSERT_TRUE(connect());
  }
  void showTheView() { showView(); }
  void advance(milliseconds by) { timers_.advance(by); }
  QString viewAdminId() const { return view_->fields().adminId; }
  void viewSends(const QString& payload) {
    runTask(view_->sendCommand({{"type", "block_website"}, {"domain", payload.toStdString()}}));
  }
  void phoneSends(const QString& payload) {
    runTask(service_->sendCommand({{"type", "family_chat_message"},
                                   {"message", payload.toStdString()},
                                   {"senderRole", "child"},
                                   {"senderId", kChildToken},
                                   {"childId", kChildToken},
                                   {"parentId", kParentToken}}));
  }
};

using Fixture = RelayContractClientsTest;

const ContractClient kClients[] = {
    {"DesktopPhoneView", "parent",
     [](RelayContractTest& t) { static_cast<Fixture&>(t).showTheView(); },
     [](RelayContractTest& t) { return static_cast<Fixture&>(t).viewAdminId(); },
     [](RelayContractTest& t) {
       static_cast<Fixture&>(t).advance(app::WindowsAndroidControlViewState::kReconnectDelay);
     },
     [](RelayContractTest& t, const QString& p) { static_cast<Fixture&>(t).viewSends(p); }},
    {"ParentPhone", "parent",
     [](RelayContractTest& t) { static_cast<Fixture&>(t).becomeParentPhone(); },
     [](RelayContractTest&) { return QStringLiteral("parent-token-bbbbbbbbbbbbbbbbbbb"); },
     [](RelayContractTest& t) {
       static_cast<Fixture&>(t).advance(app::FamilyRelayConnection::kReconnectDelay);
     },
     nullptr},
    {"ChildPhone", "child",
     [](RelayContractTest& t) { static_cast<Fixture&>(t).becomeChildPhone(); },
     [](RelayContractTest&) { return QStringLiteral("child-token-aaaaaaaaaaaaaaaaaaaa"); },
     [](RelayContractTest& t) {
       static_cast<Fixture&>(t).advance(app::FamilyRelayConnection::kReconnectDelay);
     },
     [](RelayContractTest& t, const QString& p) { static_cast<Fixture&>(t).phoneSends(p); }},
};

TEST_P(RelayContractClientsTest, RegistersFirstOnTheKeyedRootUrl) {
  GetParam().connect(*this);
  const QList<Json> first = frames(1, 1);
  ASSERT_FALSE(first.isEmpty());
  EXPECT_EQ(first[0].dump(), Json({{"type", "register"},
                                   {"deviceId", GetParam().ownId(*this).toStdString()},
                                   {"role", GetParam().role}})
                                 .dump());
  // "+", "/" and "=" of the access key reach the relay encoded, on the path "/".
  EXPECT_EQ(firstQuery(), QStringLiteral("authKey=peer%2Bkey%2Fwith%3Dsigns"));
}

TEST_P(RelayContractClientsTest, AParentRegistersForItsChildAgainOnEveryConnect) {
  if (QLatin1String(GetParam().role) != QLatin1String("parent")) GTEST_SKIP() << "parents only";
  GetParam().connect(*this);
  auto registersForChild = [](const QList<Json>& frames) {
    return frames.size() >= 2 && frames[0].value("type", "") == "register" &&
           frames[1].value("type", "") == "register_parent" &&
           frames[1].value("childId", "") == kChildToken;
  };
  EXPECT_TRUE(registersForChild(frames(1, 2)));
  peer_->dropFamilyConnections();
  ASSERT_TRUE(waitUntil([&] { return peer_->openConnections() == 0; }));
  GetParam().reconnect(*this);
  ASSERT_TRUE(waitUntil([&] { return peer_->connectionsSeen() == 2; }));
  EXPECT_TRUE(registersForChild(frames(2, 2)));
}

TEST_P(RelayContractClientsTest, NoFrameOverTheRelaysLimitLeaves) {
  if (!GetParam().send) GTEST_SKIP() << "covered by the child phone's row";
  GetParam().connect(*this);
  frames(1, 1);
  GetParam().send(*this, QString(kFrameLimit, QLatin1Char('x')));
  GetParam().send(*this, QStringLiteral("small-marker"));
  ASSERT_TRUE(waitUntil([&] {
    return peerGotText([](const QString& text) { return text.contains("small-marker"); });
  }));
  for (const auto& received : peer_->received()) EXPECT_LE(received.text.size(), kFrameLimit);
  EXPECT_FALSE(peerGotText([](const QString& text) { return text.contains("xxxxxxxxxx"); }));
}

INSTANTIATE_TEST_SUITE_P(Clients, RelayContractClientsTest, ::testing::ValuesIn(kClients),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RelayContractTest, TheViewSendsAFrameOfExactlyTheLimitAndRefusesOneMore) {
  showView();
  Json probe = {{"childId", kChildToken},
                {"timestamp", timers_.clock().UnixMilliseconds()},
                {"type", "block_website"},
                {"domain", ""}};
  const qsizetype room = kFrameLimit - static_cast<qsizetype>(probe.dump().size());
  auto sendDomain = [&](qsizetype size) {
    return runTask(view_->sendCommand(
        {{"type", "block_website"}, {"domain", std::string(static_cast<std::size_t>(size), 'd')}}));
  };
  EXPECT_EQ(sendDomain(room + 1), app::CommandDelivery::kNotDelivered);
  EXPECT_EQ(sendDomain(room), app::CommandDelivery::kSent);
  ASSERT_TRUE(waitUntil(
      [&] { return peerGotText([](const QString& text) { return text.size() == kFrameLimit; }); }));
}

TEST_F(RelayContractTest, TheViewIgnoresFramesOfTypesItDoesNotHandle) {
  PeerDevice phone;
  ASSERT_TRUE(phone.join(*peer_, QLatin1String(kChildToken), QStringLiteral("child")));
  showView();
  ASSERT_TRUE(waitUntil([&] { return peer_->familyFramesOf(2).size() >= 5; }));
  const Json before = app::phoneSnapshot(view_->fields());
  phone.send({{"type", "relay_notice"}, {"childId", kChildToken}, {"batteryLevel", 5}});
  phone.send({{"type", "pill_inventory_update"}, {"childId", kChildToken}, {"locked", true}});
  phone.send({{"type", "child_control_state"}, {"childId", kChildToken}, {"paused", true}});
  ASSERT_TRUE(waitUntil([&] { return view_->fields().paused; }));
  Json after = app::phoneSnapshot(view_->fields());
  after["paused"] = false;
  EXPECT_EQ(after, before);
  EXPECT_TRUE(view_->fields().relayConnected);
}

}  // namespace
}  // namespace orvanta::testing
