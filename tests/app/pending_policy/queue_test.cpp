#include <QFile>

#include "app/support/app_errors.h"
#include "tests/app/pending_policy/pending_policy_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::DesktopDeviceStore;
using app::Json;

class PendingQueueTest : public PendingPolicyTest {
 protected:
  void queue(const char* command) {
    runTask(DesktopDeviceStore::queueAndroidPolicy(phone_, app::parseJson(std::string(command))));
  }
  std::vector<std::string> keys() const {
    std::vector<std::string> names;
    const Json policies = stored();
    for (const auto& [key, entry] : policies.items()) names.push_back(key);
    return names;
  }
};

TEST_F(PendingQueueTest, PhoneCommandsAreKeyedByDeviceAndRule) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type":"set_app_limit","packageName":"com.game","limitMinutes":30})",
       "android:phone-1:com.game"},
      {R"({"type":"set_app_schedule","packageName":"com.game","enabled":false})",
       "android:phone-1:schedule:com.game"},
      {R"({"type":"set_app_schedule","enabled":false})", "android:phone-1:schedule:null"},
      {R"({"type":"set_daily_limit","limitMinutes":90})", "android:phone-1:set_daily_limit"},
      {R"({"type":"set_downtime_schedule","enabled":true,"startMinutes":1320,"endMinutes":360})",
       "android:phone-1:set_downtime_schedule"},
  };
  for (const auto& [command, key] : cases) {
    queue(command);
    const Json entry = stored()[key];
    ASSERT_TRUE(entry.is_object()) << key;
    Json expected = app::parseJson(std::string(command));
    expected["childId"] = "phone-1";
    EXPECT_EQ(entry["platform"], "android");
    EXPECT_EQ(entry["deviceId"], "phone-1");
    EXPECT_EQ(entry["command"], expected) << key;
    EXPECT_EQ(entry.contains("selectedDeviceOnly"),
              std::string(key).ends_with("set_downtime_schedule"))
        << key;
    EXPECT_EQ(entry["id"].get<std::string>().size(), 36u);
    EXPECT_TRUE(entry["timestamp"].is_number_integer());
  }
  EXPECT_EQ(keys().size(), std::size(cases));
}

TEST_F(PendingQueueTest, ANewerCommandReplacesTheOlderInItsPlace) {
  queue(R"({"type":"set_app_limit","packageName":"com.game","limitMinutes":30})");
  queue(R"({"type":"set_daily_limit","limitMinutes":90})");
  const std::string firstId = stored()["android:phone-1:com.game"]["id"];
  queue(R"({"type":"set_app_limit","packageName":"com.game","limitMinutes":45})");
  EXPECT_EQ(keys(), (std::vector<std::string>{"android:phone-1:com.game",
                                              "android:phone-1:set_daily_limit"}));
  const Json entry = stored()["android:phone-1:com.game"];
  EXPECT_EQ(entry["command"]["limitMinutes"], 45);
  EXPECT_NE(entry["id"], firstId);
}

TEST_F(PendingQueueTest, PcRulesCarryTheirCommandAndKillSwitchAppsOnlyWhenChosen) {
  runTask(DesktopDeviceStore::queueWindowsDailyLimit(pc_, 120, {}));
  runTask(DesktopDeviceStore::queueWindowsBedtime(pc_, true, 1320, 420, {QStringLiteral("game")}));
  Json daily = stored()["windows-daily:PC-1"];
  Json bedtime = stored()["windows:PC-1"];
  for (Json* entry : {&daily, &bedtime}) {
    entry->erase("id");
    entry->erase("timestamp");
  }
  EXPECT_EQ(
      daily.dump(),
      R"({"platform":"windows","deviceId":"PC-1","action":"set_daily_limit","command":{"limitMinutes":120}})");
  EXPECT_EQ(
      bedtime.dump(),
      R"({"platform":"windows","deviceId":"PC-1","action":"set_downtime_schedule","selectedDeviceOnly":true,)"
      R"("command":{"enabled":true,"startMinute":1320,"endMinute":420,"killSwitchApps":["game"]}})");
  runTask(DesktopDeviceStore::queueWindowsDailyLimit(pc_, 60, {QStringLiteral("chat")}));
  EXPECT_EQ(stored()["windows-daily:PC-1"]["command"].dump(),
            R"({"limitMinutes":60,"killSwitchApps":["chat"]})");
}

TEST_F(PendingQueueTest, AnUnreadableQueueFailsTheQueueingAndIsLeftAsItIs) {
  QFile file(queueFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("enc_v1:damaged");
  file.close();
  EXPECT_THROW(runTask(DesktopDeviceStore::queueWindowsDailyLimit(pc_, 120, {})), app::FormatError);
  EXPECT_THROW(runTask(DesktopDeviceStore::flushPolicies()), app::FormatError);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("enc_v1:damaged"));
}

}  // namespace
}  // namespace orvanta::testing
