#include <gtest/gtest.h>

#include <QUuid>

#include "app/family/desktop_device_store.h"
#include "app/family/family_db.h"
#include "tests/app/remote_phone/phone_on_relay_fixture.h"
#include "tests/app/remote_phone/scripted_device_dialogs.h"
#include "tests/app/remote_phone/status_frame.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::BedtimeChoice;
using app::Json;
using app::WindowsAndroidControlViewState;
using std::chrono::milliseconds;

Json asJson(const PeerJson& frame) {
  return Json::parse(frame.dump());
}

class PhoneDeviceCommandsTest : public PhoneOnRelayTest {
 protected:
  void SetUp() override {
    PhoneOnRelayTest::SetUp();
    // A delivery the fake phone never acknowledges ends soon; the entry then stays queued.
    relaySettings_.policyAck = milliseconds(200);
    apply();
    runTask(app::DesktopDeviceStore::saveAndroids({phone_}));
  }
  static std::optional<Json> queued(const char* type) {
    const Json pending = PendingProbe::stored();
    const std::string key = std::string("android:") + kToken + ":" + type;
    if (!pending.contains(key)) return std::nullopt;
    return pending[key]["command"];
  }
  void report(Json members) { phoneDevice_->send(statusFrame(kToken, std::move(members))); }

  ScriptedDeviceDialogs dialogs_;
};

TEST_F(PhoneDeviceCommandsTest, DailyLimitAsksTheKillSwitchQuestionOnlyBelow24Hours) {
  struct Case {
    const char* name;
    std::optional<int> picked;
    std::optional<QStringList> killSwitch;
    bool asked;
    Json killSwitchApps;  // null: the message has none
    bool custom;
    const char* snack;  // nullptr: nothing happens
  };
  const std::vector<Case> cases = {
      {"90 min with apps", 90, QStringList{"com.game"}, true, Json::array({"com.game"}), true,
       "Daily screen time limit update queued for 1h 30m"},
      {"24h (Default)", 1440, QStringList{"com.game"}, false, nullptr, false,
       "Daily screen time limit update queued for 24h 0m"},
      {"Save rule only", 45, std::nullopt, true, nullptr, true,
       "Daily screen time limit update queued for 0h 45m"},
      {"cancelled", std::nullopt, std::nullopt, false, nullptr, false, nullptr},
  };
  auto& state = show(phone_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PendingProbe::clear();
    state.updateFields([](app::PhoneViewFields& f) {
      f.dailyAllowedMinutes = 1440;
      f.hasCustomDailyLimit = false;
    });
    snacks_.clear();
    dialogs_ = ScriptedDeviceDialogs();
    dialogs_.dailyLimit = c.picked;
    dialogs_.killSwitchApps = c.killSwitch;
    runTask(state.setAndroidDailyLimit(dialogs_));
    EXPECT_EQ(dialogs_.dailyLimitOpenedAt, QList<int>{1440});
    EXPECT_EQ(dialogs_.killSwitchEvents, c.asked ? QList<int>{8} : QList<int>{});
    const std::optional<Json> command = queued("set_daily_limit");
    if (!c.snack) {
      EXPECT_FALSE(command.has_value());
      EXPECT_TRUE(snacks_.isEmpty());
      continue;
    }
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ((*command)["limitMinutes"], *c.picked);
    EXPECT_EQ(command->contains("killSwitchApps") ? (*command)["killSwitchApps"] : Json(nullptr),
              c.killSwitchApps);
    EXPECT_EQ(state.fields().dailyAllowedMinutes, *c.picked);
    EXPECT_EQ(state.fields().hasCustomDailyLimit, c.custom);
    EXPECT_EQ(snacks_, QStringList{c.snack});
  }
  // The limit went into the snapshot too.
  const auto stored = runTask(app::DesktopDeviceStore::loadAndroidCache(kToken));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ((*stored)["dailyAllowedMinutes"], 45);
}

TEST_F(PhoneDeviceCommandsTest, FifteenMoreMinutesStopsAt24HoursAndAsksNothing) {
  const std::vector<std::tuple<int, int, bool>> cases = {
      {1430, 1440, false}, {60, 75, true}, {1440, 1440, false}};
  auto& state = show(phone_);
  for (const auto& [from, to, custom] : cases) {
    SCOPED_TRACE(from);
    state.updateFields([from = from](app::PhoneViewFields& f) {
      f.dailyAllowedMinutes = from;
      f.hasCustomDailyLimit = from != 1440;
    });
    runTask(state.addFifteenDailyMinutes());
    const std::optional<Json> command = queued("set_daily_limit");
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ((*command)["limitMinutes"], to);
    EXPECT_FALSE(command->contains("killSwitchApps"));
    EXPECT_EQ(state.fields().dailyAllowedMinutes, to);
    EXPECT_EQ(state.fields().hasCustomDailyLimit, custom);
  }
}

TEST_F(PhoneDeviceCommandsTest, BedtimeChecksTheTimesQueuesAndLeavesTheShownBedtimeAlone) {
  struct Case {
    const char* name;
    std::optional<BedtimeChoice> choice;
    std::optional<QStringList> killSwitch;
    bool asked;
    Json expected;  // null: nothing queued
    QStringList snacks;
  };
  const QString queuedText = QStringLiteral("Bedtime update queued for Kid's phone.");
  const std::vector<Case> cases = {
      {"on with apps",
       BedtimeChoice{true, 1290, 420},
       QStringList{"com.game"},
       true,
       {{"enabled", true},
        {"startMinutes", 1290},
        {"endMinutes", 420},
        {"killSwitchApps", Json::array({"com.game"})}},
       {queuedText}},
      {"on with equal times",
       BedtimeChoice{true, 600, 600},
       QStringList{"com.game"},
       false,
       nullptr,
       {"Bad state: Choose different bedtime start and end times."}},
      {"off with equal times",
       BedtimeChoice{false, 600, 600},
       std::nullopt,
       false,
       {{"enabled", false}, {"startMinutes", 600}, {"endMinutes", 600}},
       {queuedText}},
      {"Save rule only",
       BedtimeChoice{true, 1320, 360},
       std::nullopt,
       true,
       {{"enabled", true}, {"startMinutes", 1320}, {"endMinutes", 360}},
       {queuedText}},
      {"cancelled", std::nullopt, std::nullopt, false, nullptr, {}},
  };
  auto& state = show(phone_);
  state.updateFields([](app::PhoneViewFields& f) {
    f.downtimeEnabled = true;
    f.downtimeStartMin = 1260;
    f.downtimeEndMin = 390;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PendingProbe::clear();
    snacks_.clear();
    dialogs_ = ScriptedDeviceDialogs();
    dialogs_.bedtime = c.choice;
    dialogs_.killSwitchApps = c.killSwitch;
    runTask(state.setDowntimeSchedule(dialogs_));
    EXPECT_EQ(dialogs_.bedtimeOpenedAt, (QList<BedtimeChoice>{{true, 1260, 390}}));
    EXPECT_EQ(dialogs_.killSwitchEvents, c.asked ? QList<int>{2} : QList<int>{});
    const std::optional<Json> command = queued("set_downtime_schedule");
    if (c.expected.is_null()) {
      EXPECT_FALSE(command.has_value());
    } else {
      ASSERT_TRUE(command.has_value()) << PendingProbe::stored().dump();
      Json members = *command;
      for (const char* added : {"type", "childId", "commandId", "timestamp", "selectedDeviceOnly"})
        members.erase(added);
      EXPECT_EQ(members, c.expected);
    }
    EXPECT_EQ(snacks_, c.snacks);
    EXPECT_TRUE(state.fields().downtimeEnabled);
    EXPECT_EQ(state.fields().downtimeStartMin, 1260);
    EXPECT_EQ(state.fields().downtimeEndMin, 390);
  }
}

TEST_F(PhoneDeviceCommandsTest, ProtectionWaitsForTheReportThatShowsEveryKeyItSent) {
  struct Case {
    const char* name;
    const char* key;
    const char* reportKey;
    bool value;
    Json sent;
    Json partialReport;  // does not confirm yet (null: none)
    Json confirmingReport;
  };
  const std::vector<Case> cases = {
      {"installs on",
       "installApproval",
       "installApprovalEnabled",
       true,
       {{"installApproval", true}, {"installApprovalBlockFileManagers", true}},
       {{"installApprovalEnabled", true}, {"installApprovalBlockFileManagers", false}},
       {{"installApprovalEnabled", true}, {"installApprovalBlockFileManagers", true}}},
      {"installs off",
       "installApproval",
       "installApprovalEnabled",
       false,
       {{"installApproval", false}},
       {{"installApprovalEnabled", true}},
       {{"installApprovalEnabled", false}, {"installApprovalBlockFileManagers", false}}},
      {"uninstall on",
       "uninstallLock",
       "uninstallLockEnabled",
       true,
       {{"uninstallLock", true}, {"installApprovalBlockFileManagers", true}},
       {{"uninstallLockEnabled", true}},
       {{"uninstallLockEnabled", true}, {"installApprovalBlockFileManagers", true}}},
      {"file managers on",
       "installApprovalBlockFileManagers",
       "installApprovalBlockFileManagers",
       true,
       {{"installApprovalBlockFileManagers", true}},
       nullptr,
       {{"installApprovalBlockFileManagers", true}}},
  };
  auto& state = show(phone_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    snacks_.clear();
    const int sentBefore = phoneGot("set_security_locks").size();
    const int statusBefore = phoneGot("request_child_status").size();
    runTask(state.setAppProtection(c.key, c.reportKey, c.value));
    ASSERT_TRUE(state.fields().pendingProtection.has_value());
    EXPECT_EQ(state.fields().pendingProtection->value, c.value);
    ASSERT_TRUE(waitUntil([&] {
      return phoneGot("set_security_locks").size() > sentBefore &&
             phoneGot("request_child_status").size() > statusBefore;
    }));
    Json sent = asJson(phoneGot("set_security_locks").last());
    for (const char* added : {"type", "childId", "timestamp"}) sent.erase(added);
    EXPECT_EQ(sent, c.sent);
    if (!c.partialReport.is_null()) {
      report(c.partialReport);
      ASSERT_TRUE(waitUntil([&] {
        return state.fields().installApprovalEnabled.has_value() ||
               state.fields().uninstallLockEnabled.has_value() ||
               state.fields().installApprovalBlockFileManagers.has_value();
      }));
      timers_.advance(milliseconds(100));
      EXPECT_TRUE(state.fields().pendingProtection.has_value()) << "not confirmed yet";
    }
    report(c.confirmingReport);
    ASSERT_TRUE(waitUntil([&] { return !state.fields().pendingProtection.has_value(); }));
    timers_.advance(WindowsAndroidControlViewState::kProtectionConfirmLimit);
    EXPECT_TRUE(snacks_.isEmpty()) << "a confirmed change says nothing";
  }
}

TEST_F(PhoneDeviceCommandsTest, AnUnconfirmedProtectionChangeEndsAfter8sAndOnlyTheNewestTimesOut) {
  const QString timeoutText = QStringLiteral(
      "The child phone did not confirm the change. Check its connection and Orvanta Nest "
      "version.");
  auto& state = show(phone_);
  runTask(state.setAppProtection("uninstallLock", "uninstallLockEnabled", true));
  timers_.advance(milliseconds(7999));
  EXPECT_TRUE(state.fields().pendingProtection.has_value());
  EXPECT_TRUE(snacks_.isEmpty());
  timers_.advance(milliseconds(1));
  EXPECT_FALSE(state.fields().pendingProtection.has_value());
  EXPECT_EQ(snacks_, QStringList{timeoutText});

  // A second change 4 s after a first: the first one's end does not drop the second.
  snacks_.clear();
  runTask(state.setAppProtection("uninstallLock", "uninstallLockEnabled", true));
  timers_.advance(milliseconds(4000));
  runTask(state.setAppProtection("installApproval", "installApprovalEnabled", false));
  timers_.advance(milliseconds(4000));
  ASSERT_TRUE(state.fields().pendingProtection.has_value());
  EXPECT_EQ(state.fields().pendingProtection->commandKey, "installApproval");
  EXPECT_TRUE(snacks_.isEmpty());
  timers_.advance(milliseconds(4000));
  EXPECT_FALSE(state.fields().pendingProtection.has_value());
  EXPECT_EQ(snacks_, QStringList{timeoutText});
}

TEST_F(PhoneDeviceCommandsTest, AParentPinThatIsNeverAcknowledgedSaysSoAndFreesTheButton) {
  QStringList logLines;
  static QStringList* sink = nullptr;
  sink = &logLines;
  const auto previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { sink->append(text); });
  auto& state = show(phone_);
  dialogs_.pin = QStringLiteral("tree 42");
  bool busySeen = false;
  QObject::connect(&state, &WindowsAndroidControlViewState::changed, &state,
                   [&] { busySeen = busySeen || state.fields().pinPushInProgress; });
  runTask(state.changeAndroidParentPin(dialogs_));
  qInstallMessageHandler(previous);
  EXPECT_EQ(dialogs_.pinAskedFor, QStringList{"Kid's phone"});
  EXPECT_TRUE(busySeen);
  EXPECT_FALSE(state.fields().pinPushInProgress);
  EXPECT_EQ(snacks_, QStringList{"Kid's phone did not confirm the Parent PIN update."});
  ASSERT_EQ(phoneGot("push_parent_pin").size(), 1);
  const Json push = asJson(phoneGot("push_parent_pin")[0]);
  EXPECT_EQ(push["newPinHash"], app::FamilyDb::instance().hashPin("tree 42").toStdString());
  EXPECT_EQ(push["childId"], kToken);
  EXPECT_EQ(push["selectedDeviceOnly"], true);
  EXPECT_EQ(QUuid::fromString(QString::fromStdString(push["commandId"])).version(), QUuid::Random);
  for (const RelayPeer::Received& received : peer_->received())
    EXPECT_FALSE(received.text.contains("tree 42")) << "the PIN never leaves the dialog";
  for (const QString& line : logLines) EXPECT_FALSE(line.contains("tree 42")) << line.toStdString();
}

TEST_F(PhoneDeviceCommandsTest, AnAcknowledgedParentPinSaysUpdatedAndACancelledOneSendsNothing) {
  auto& state = show(phone_);
  dialogs_.pin = std::nullopt;
  runTask(state.changeAndroidParentPin(dialogs_));
  EXPECT_TRUE(phoneGot("push_parent_pin").isEmpty());
  EXPECT_TRUE(snacks_.isEmpty());

  dialogs_.pin = QStringLiteral("abcd");
  state.changeAndroidParentPin(dialogs_);
  ASSERT_TRUE(waitUntil([&] { return !phoneGot("push_parent_pin").isEmpty(); }));
  EXPECT_TRUE(state.fields().pinPushInProgress);
  phoneDevice_->send({{"type", "family_policy_applied"},
                      {"childId", kToken},
                      {"commandId", phoneGot("push_parent_pin")[0]["commandId"]}});
  ASSERT_TRUE(waitUntil([&] { return !state.fields().pinPushInProgress; }));
  EXPECT_EQ(snacks_, QStringList{"Parent PIN updated on Kid's phone."});
}

}  // namespace
}  // namespace orvanta::testing
