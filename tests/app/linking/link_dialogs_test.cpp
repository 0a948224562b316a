// The two linking dialogs: the PC claimed at the test relay peer, then stored and selected; the
// phone stored by its token; errors shown in the dialog.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/family/dashboard/linking/link_device_dialogs.h"
#include "app/family/dashboard/ports/relay_port.h"
#include "app/family/dashboard/state/dashboard_controller.h"
#include "app/family/dashboard/state/device_directory.h"
#include "app/family/desktop_device_store.h"
#include "platform/location/fake_location_provider.h"
#include "tests/app/dashboard_support/qt_print.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/scripted_relay_port.h"
#include "tests/support/app/scripted_service_port.h"
#include "tests/support/app/settle.h"
#include "tests/support/app/widget_application.h"
#include "tests/support/relay_peer/relay_peer_fixture.h"

namespace orvanta::app {
namespace {

using Store = DesktopDeviceStore;
using testing::PeerJson;
using testing::PeerReply;
using testing::runTask;

LinkedRemoteDevice pc(const char* id, const char* token = "t", const char* admin = "win_admin_a") {
  return {id, id, token, admin, 0, true};
}

struct WidgetApplicationFirst {
  WidgetApplicationFirst() { testing::ensureWidgetApplication(); }
};

class LinkDialogsTest : public WidgetApplicationFirst, public testing::RelayPeerTest {
 protected:
  LinkDialogsTest() { window_.resize(800, 600); }
  WindowsFamilyHomeState& state() { return dashboard_.state(); }
  DeviceDirectory& directory() { return dashboard_.directory(); }

  // The open dialog of that kind (a closed one waits for its deletion).
  template <typename Dialog>
  Dialog* dialog() const {
    for (Dialog* open : window_.findChildren<Dialog*>()) {
      if (open->isVisible()) return open;
    }
    return nullptr;
  }
  template <typename Widget>
  static Widget* child(QWidget* dialog, const char* name) {
    return dialog->findChild<Widget*>(QLatin1String(name));
  }
  static bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }
  // Fills the fields and presses the dialog's link button.
  static void link(QWidget* dialog, const char* secondField, const QString& name,
                   const QString& value) {
    child<QLineEdit>(dialog, "deviceNameField")->setText(name);
    child<QLineEdit>(dialog, secondField)->setText(value);
    child<QPushButton>(dialog, "linkButton")->click();
  }

  testing::ScriptedServicePort port_;
  platform::FakeLocationProvider location_;
  DashboardController dashboard_{port_, location_};
  RemoteDeviceRelayPort relay_;
  QWidget window_;
};

TEST_F(LinkDialogsTest, ClaimedPcJoinsEveryStoredOneAndIsSelected) {
  runTask(Store::saveRemoteDevices({pc("pc-1"), pc("pc-2")}));
  state().setSelectedAndroidToken(QStringLiteral("phone-1"));
  ASSERT_TRUE(directory().remoteDevices().isEmpty()) << "nothing loaded in memory";
  peer_->onClaim = [](const PeerJson&) {
    return PeerReply::later(
        200, PeerReply::json({{"token", "relay-token"}, {"parentId", "win_admin_relay"}}));
  };

  auto shown = linkEmployeeDialog(&window_, dashboard_, relay_);
  auto* dialog = this->dialog<LinkConnectedDeviceDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Link Connected Device"));
  link(dialog, "deviceCodeField", QStringLiteral(" Den PC "), QStringLiteral(" PC-9 : tok9 "));
  EXPECT_EQ(child<QPushButton>(dialog, "linkButton")->text(), QStringLiteral("Linking..."));
  EXPECT_FALSE(child<QPushButton>(dialog, "linkButton")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(dialog, "cancelButton")->isEnabled());
  runTask(std::move(shown));

  const LinkedRemoteDevice claimed{"PC-9", "Den PC", "relay-token", "win_admin_relay", 0, true};
  const QList<LinkedRemoteDevice> all{pc("pc-1"), pc("pc-2"), claimed};
  EXPECT_EQ(runTask(Store::loadRemoteDevices()), all);
  EXPECT_EQ(directory().remoteDevices(), all);
  EXPECT_EQ(state().selectedRemoteId(), QStringLiteral("PC-9"));
  EXPECT_EQ(state().selectedAndroidToken(), std::nullopt);
  ASSERT_EQ(peer_->received().size(), 1);
  EXPECT_EQ(peer_->received()[0].frame["type"], "claim");
  EXPECT_EQ(peer_->received()[0].frame["parentId"], toUtf8(runTask(Store::getOrCreateAdminId())));
}

// The claim goes through the relay port it is given: the admin id, the code and the name as
// typed reach the port, and the PC it answers with is stored and selected.
TEST_F(LinkDialogsTest, APcIsClaimedThroughTheGivenRelayPort) {
  testing::ScriptedRelayPort relay;
  const LinkedRemoteDevice claimed{"PC-7", "Den PC", "tok7", "win_admin_b", 0, true};
  relay.queueClaim(claimed);
  auto shown = linkEmployeeDialog(&window_, dashboard_, relay);
  link(dialog<LinkConnectedDeviceDialog>(), "deviceCodeField", QStringLiteral("Den PC"),
       QStringLiteral(" PC-7:tok7 "));
  runTask(std::move(shown));

  ASSERT_EQ(relay.claimed().size(), 1);
  EXPECT_EQ(relay.claimed()[0].adminId, runTask(Store::getOrCreateAdminId()));
  EXPECT_EQ(relay.claimed()[0].code, QStringLiteral(" PC-7:tok7 "));
  EXPECT_EQ(relay.claimed()[0].name, QStringLiteral("Den PC"));
  EXPECT_EQ(runTask(Store::loadRemoteDevices()), QList<LinkedRemoteDevice>{claimed});
  EXPECT_EQ(state().selectedRemoteId(), QStringLiteral("PC-7"));
  EXPECT_TRUE(peer_->received().isEmpty()) << "the relay itself is not asked";
}

TEST_F(LinkDialogsTest, RelinkingAPcReplacesItsEntryAndMovesItToTheEnd) {
  runTask(Store::saveRemoteDevices({pc("PC-9", "old", "win_admin_old"), pc("pc-1")}));
  auto shown = linkEmployeeDialog(&window_, dashboard_, relay_);
  link(dialog<LinkConnectedDeviceDialog>(), "deviceCodeField", QString(),
       QStringLiteral("PC-9:new"));
  runTask(std::move(shown));
  const auto stored = runTask(Store::loadRemoteDevices());
  ASSERT_EQ(stored.size(), 2);
  EXPECT_EQ(stored[0], pc("pc-1"));
  EXPECT_EQ(stored[1].deviceId, QStringLiteral("PC-9"));
  EXPECT_EQ(stored[1].name, QStringLiteral("PC-9")) << "a blank name is the device id";
  EXPECT_EQ(stored[1].token, QStringLiteral("new"));
  EXPECT_NE(stored[1].adminId, QStringLiteral("win_admin_old"));
}

TEST_F(LinkDialogsTest, ClaimErrorIsShownAndClearedAtOnceOnTheNextPress) {
  peer_->onClaim = [](const PeerJson&) {
    return PeerReply::json({{"error", "Unknown device code"}});
  };
  auto shown = linkEmployeeDialog(&window_, dashboard_, relay_);
  auto* dialog = this->dialog<LinkConnectedDeviceDialog>();
  auto* error = child<QLabel>(dialog, "linkError");
  link(dialog, "deviceCodeField", QStringLiteral("Den"), QStringLiteral("PC-9:wrong"));
  ASSERT_TRUE(waitFor([&] { return error->isVisible(); }));
  EXPECT_EQ(error->text(), QStringLiteral("Bad state: Unknown device code"));
  EXPECT_TRUE(child<QPushButton>(dialog, "linkButton")->isEnabled());
  EXPECT_EQ(child<QLineEdit>(dialog, "deviceCodeField")->text(), QStringLiteral("PC-9:wrong"))
      << "fields kept";

  peer_->onClaim = [](const PeerJson&) {
    return PeerReply::later(200, PeerReply::json(PeerJson::object()));
  };
  child<QLineEdit>(dialog, "deviceCodeField")->setText(QStringLiteral("PC-9:right"));
  child<QPushButton>(dialog, "linkButton")->click();
  EXPECT_FALSE(error->isVisible());
  EXPECT_EQ(child<QPushButton>(dialog, "linkButton")->text(), QStringLiteral("Linking..."));
  runTask(std::move(shown));
  EXPECT_EQ(runTask(Store::loadRemoteDevices()).size(), 1);

  // A code without a token fails in the claim itself, before any connection.
  auto again = linkEmployeeDialog(&window_, dashboard_, relay_);
  dialog = this->dialog<LinkConnectedDeviceDialog>();
  link(dialog, "deviceCodeField", QString(), QStringLiteral("12345"));
  error = child<QLabel>(dialog, "linkError");
  ASSERT_TRUE(waitFor([&] { return error->isVisible(); }));
  EXPECT_EQ(error->text(),
            QStringLiteral(
                "Enter the Device Code (deviceId:token) or Pairing JSON from Get device code."));
  dialog->reject();
  runTask(std::move(again));
}

TEST_F(LinkDialogsTest, PhoneLinksByItsTrimmedTokenAndAnEmptyTokenDoesNothing) {
  runTask(Store::saveAndroids({{"tok-a", "Pixel", 40, true}, {"tok-b", "Tab", 0, false}}));
  state().setSelectedRemoteId(QStringLiteral("pc-1"));
  auto shown = linkAndroidDialog(&window_, dashboard_);
  auto* dialog = this->dialog<LinkAndroidDeviceDialog>();
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Link Android Device"));
  EXPECT_TRUE(child<QPushButton>(dialog, "downloadButton")->isVisible());
  link(dialog, "androidTokenField", QStringLiteral("Kid"), QStringLiteral("   "));
  testing::settle();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(runTask(Store::loadAndroids()).size(), 2);

  link(dialog, "androidTokenField", QStringLiteral("  "), QStringLiteral(" tok-a "));
  runTask(std::move(shown));
  const QList<LinkedAndroidDevice> expected{{"tok-b", "Tab", 0, false},
                                            {"tok-a", "Android Device", 0, false}};
  EXPECT_EQ(runTask(Store::loadAndroids()), expected);
  EXPECT_EQ(directory().androidDevices(), expected);
  EXPECT_EQ(state().selectedAndroidToken(), QStringLiteral("tok-a"));
  EXPECT_EQ(state().selectedRemoteId(), std::nullopt);
}

TEST_F(LinkDialogsTest, PhoneListThatCannotBeStoredIsShownInTheDialog) {
  QFile damaged(folder_.file(QLatin1String(Store::kLinkedAndroidsKey) + QStringLiteral(".json")));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("enc_v1:damaged");
  damaged.close();
  auto shown = linkAndroidDialog(&window_, dashboard_);
  auto* dialog = this->dialog<LinkAndroidDeviceDialog>();
  link(dialog, "androidTokenField", QStringLiteral("Kid"), QStringLiteral("tok-c"));
  auto* error = child<QLabel>(dialog, "linkError");
  ASSERT_TRUE(waitFor([&] { return error->isVisible(); }));
  EXPECT_FALSE(error->text().isEmpty());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(directory().androidDevices().isEmpty());
  dialog->reject();
  runTask(std::move(shown));
}

}  // namespace
}  // namespace orvanta::app
