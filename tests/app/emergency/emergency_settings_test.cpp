#include "app/childtrack/emergency_settings.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/support/app_errors.h"
#include "app/support/legacy_preferences.h"
#include "platform/engine/method_channel.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

using testing::runTask;
using Push = std::pair<std::string, bool>;

const std::vector<Push> kDefaults = {
    {"permission_silent_alert_mode", false},
    {"permission_recording_in_emergency", false},
    {"permission_enable_siren_in_emergency", true},
    {"permission_enable_flashlight_in_emergency", true},
    {"permission_share_live_location_in_emergency", false},
    {"permission_block_tracking_temporarily", false},
    {"permission_allow_emergency_calls", true},
    {"permission_allow_emergency_sms", true},
    {"permission_allow_one_way_location_sharing", false},
    {"permission_receive_sos_alerts_via_ble", false},
    {"permission_send_sos_alerts_via_ble", false},
    {"permission_safe_zone_alerts", false},
};

// Answers the phone channel as the native side would and records every call.
class EmergencySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    messenger_ = OrvantaMessengerCreate();
    DeviceInfoHelper::useMessenger(messenger_);
  }
  void TearDown() override {
    DeviceInfoHelper::useMessenger(nullptr);
    OrvantaMessengerDestroy(messenger_);
  }

  // `failAt`: the index of the call that gets an error answer.
  void answer(int failAt = -1) {
    // The phone side's channel name, written out: it is an interface, not our choice.
    engine::MethodChannel(messenger_, "com.brindle.flashlight")
        .setMethodCallHandler([this, failAt](const engine::MethodCall& call,
                                             const engine::MethodChannel::Reply& reply) {
          methods_.push_back(call.method);
          pushes_.emplace_back(call.arguments.at("key").get<std::string>(),
                               call.arguments.at("value").get<bool>());
          if (static_cast<int>(pushes_.size()) - 1 == failAt)
            return reply(engine::MethodResult::error("busy", "no"));
          reply(engine::MethodResult::success());
        });
  }

  testing::ScratchAppFolder folder_;
  OrvantaMessenger* messenger_ = nullptr;
  std::vector<std::string> methods_;
  std::vector<Push> pushes_;
};

TEST_F(EmergencySettingsTest, EmptyStorePushesTheDefaultsInOrder) {
  answer();
  runTask(EmergencySettingsManager::restoreAllTogglesToNative());
  EXPECT_EQ(pushes_, kDefaults);
  EXPECT_EQ(methods_, std::vector<std::string>(12, "setToggle"));
}

TEST_F(EmergencySettingsTest, StoredValuesWinAndTheTrackingBlockNeedsBothTexts) {
  LegacyPreferences::setBool("permission_enable_flashlight_in_emergency", false);
  LegacyPreferences::setBool("permission_safe_zone_alerts", true);
  LegacyPreferences::setString("permission_block_tracking_duration", "60");
  answer();
  runTask(EmergencySettingsManager::restoreAllTogglesToNative());
  auto expected = kDefaults;
  expected[3].second = false;
  expected[11].second = true;
  EXPECT_EQ(pushes_, expected);  // no thirteenth push

  LegacyPreferences::setString("permission_block_tracking_expires_at", "1767225600000");
  pushes_.clear();
  runTask(EmergencySettingsManager::restoreAllTogglesToNative());
  expected.emplace_back("permission_block_tracking_duration", true);
  EXPECT_EQ(pushes_, expected);
}

TEST_F(EmergencySettingsTest, FirstFailedPushEndsTheRestore) {
  answer(2);
  EXPECT_THROW(runTask(EmergencySettingsManager::restoreAllTogglesToNative()), StateError);
  EXPECT_EQ(pushes_.size(), 3u);
  EXPECT_FALSE(LegacyPreferences::get("permission_enable_siren_in_emergency"));
}

TEST_F(EmergencySettingsTest, NoNativeSideFailsAtTheFirstSetting) {
  try {
    runTask(EmergencySettingsManager::restoreAllTogglesToNative());
    FAIL() << "no error";
  } catch (const StateError& e) {
    EXPECT_TRUE(e.message().startsWith("missing_plugin")) << e.what();
  }
  DeviceInfoHelper::useMessenger(nullptr);
  EXPECT_THROW(
      runTask(DeviceInfoHelper::updateToggleToNative("permission_silent_alert_mode", true)),
      StateError);
}

TEST_F(EmergencySettingsTest, StoredValueOfAnotherTypeIsATypeError) {
  LegacyPreferences::setString("permission_recording_in_emergency", "yes");
  answer();
  EXPECT_THROW(runTask(EmergencySettingsManager::restoreAllTogglesToNative()), FormatError);
  EXPECT_EQ(pushes_.size(), 1u);
}

}  // namespace
}  // namespace orvanta::app
