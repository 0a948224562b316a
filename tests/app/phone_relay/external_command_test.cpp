#include <gtest/gtest.h>

#include "app/family/phone/role_service.h"
#include "app/support/legacy_preferences.h"
#include "app/support/preference_file.h"
#include "platform/fs/files.h"
#include "tests/app/phone_relay/phone_relay_fixture.h"
#include "tests/support/app/run_task.h"
#include "tests/support/relay_peer/peer_device.h"

namespace orvanta::testing {
namespace {

using app::Json;

struct Handled {
  QString raw;
  bool fromBackgroundPush;
  std::optional<QString> verifiedPushRecipient;
};

class ExternalCommandTest : public PhoneRelayTest {
 protected:
  ExternalCommandTest() {
    service_->setIncomingHandler(
        [this](QString raw, bool background, std::optional<QString> recipient) -> QCoro::Task<> {
          handled_.append({raw, background, recipient});
          co_return;
        });
  }
  void push(const QString& json, bool background = true) {
    runTask(service_->handleExternalCommand(json, background));
  }
  QList<Handled> handled_;
};

TEST_F(ExternalCommandTest, OnlyLinkMessagesForThisDevicePass) {
  struct Row {
    const char* role;
    const char* token;
    Json message;
    bool passes;
  };
  const Row rows[] = {
      {"child",
       kChildToken,
       {{"type", "device_linked"}, {"childId", kChildToken}, {"parentId", "p"}},
       true},
      {"child", kChildToken, {{"type", "device_unlinked"}, {"childId", kChildToken}}, true},
      {"child", kChildToken, {{"type", "device_linked"}, {"childId", "another-child"}}, false},
      {"child", kChildToken, {{"type", "set_daily_limit"}, {"childId", kChildToken}}, false},
      {"child", kChildToken, {{"type", "child_unlinked_parent"}, {"parentId", kChildToken}}, false},
      {"parent",
       kParentToken,
       {{"type", "child_unlinked_parent"}, {"parentId", kParentToken}, {"childId", "c"}},
       true},
      {"parent",
       kParentToken,
       {{"type", "child_unlinked_parent"}, {"parentId", "another-parent"}},
       false},
      {"parent", kParentToken, {{"type", "device_linked"}, {"childId", kParentToken}}, false},
      {"child",
       "No token found",
       {{"type", "device_linked"}, {"childId", "No token found"}},
       false},
      {"child", "", {{"type", "device_linked"}, {"childId", ""}}, false},
      {"self", kChildToken, {{"type", "device_linked"}, {"childId", kChildToken}}, false},
  };
  for (const Row& row : rows) {
    app::LegacyPreferences::setString("fcm_token", row.token);
    setRole(row.role);
    handled_.clear();
    const QString json = QString::fromStdString(row.message.dump());
    push(json);
    ASSERT_EQ(handled_.size(), row.passes ? 1 : 0) << row.role << " " << row.message.dump();
    if (!row.passes) continue;
    EXPECT_EQ(handled_[0].raw, json);
    EXPECT_TRUE(handled_[0].fromBackgroundPush);
    EXPECT_EQ(handled_[0].verifiedPushRecipient, QString::fromLatin1(row.token));
  }
  EXPECT_TRUE(logged().isEmpty()) << logged().join('\n').toStdString();
}

TEST_F(ExternalCommandTest, AnUnassignedRoleIsLoadedAndTheTokenReadFromStorage) {
  app::LegacyPreferences::setString("brindle_family_app_role", "child");
  app::LegacyPreferences::setString("fcm_token", "old-token");
  ASSERT_EQ(app::RoleService::instance().role(), app::AppRole::unassigned);
  // Another context (a background entry) stored a new token behind this one's cache.
  Json file = Json::object();
  file["legacy.brindle_family_app_role"] = "child";
  file["legacy.fcm_token"] = "new-token";
  ASSERT_TRUE(
      platform::ReplaceFileDurably(folder_.file("preferences.json").toStdString(), file.dump()));
  push(R"({"type":"device_linked","childId":"new-token"})", false);
  EXPECT_EQ(app::RoleService::instance().role(), app::AppRole::child);
  ASSERT_EQ(handled_.size(), 1);
  EXPECT_FALSE(handled_[0].fromBackgroundPush);
  EXPECT_EQ(handled_[0].verifiedPushRecipient, "new-token");
}

TEST_F(ExternalCommandTest, OtherJsonIsDroppedQuietlyAndBrokenJsonIsLogged) {
  becomeChild();
  push("[1,2]");
  push("\"text\"");
  EXPECT_TRUE(logged().isEmpty());
  push("{not json");
  EXPECT_TRUE(handled_.isEmpty());
  EXPECT_EQ(logged(), QStringList{"Unable to process Family command push"});
}

TEST_F(ExternalCommandTest, RelayFramesReachTheHandlerWithoutAVerifiedRecipient) {
  database_.addChild(kChildToken);
  becomeParent();
  ASSERT_TRUE(connect());
  PeerDevice child;
  ASSERT_TRUE(child.join(*peer_, kChildToken, "child"));
  ASSERT_TRUE(waitUntil([&] { return !peer_->familyFramesOf(2).isEmpty(); }));  // registered
  // The parent's frames for the child are routed to it by childId, unchanged.
  const Json lock = send({{"type", "lock_phone"}, {"childId", kChildToken}});
  ASSERT_TRUE(waitUntil([&] { return !child.frames().isEmpty(); }));
  EXPECT_EQ(child.frames().first().dump(), lock.dump());
  // The child's report reaches the parent that registered for it.
  child.send({{"type", "child_status_sync"}, {"childId", kChildToken}, {"batteryLevel", 80}});
  ASSERT_TRUE(waitUntil([&] { return !handled_.isEmpty(); }));
  EXPECT_EQ(Json::parse(handled_[0].raw.toStdString())["batteryLevel"], 80);
  EXPECT_FALSE(handled_[0].fromBackgroundPush);
  EXPECT_EQ(handled_[0].verifiedPushRecipient, std::nullopt);
  child.leave();
}

}  // namespace
}  // namespace orvanta::testing
