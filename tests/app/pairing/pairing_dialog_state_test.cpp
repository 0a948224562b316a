// The pairing dialog's polls on a fake clock: when a new invitation is asked for, what each
// state says, and which buttons it offers.
#include "app/family/dashboard/linking/pairing_dialog_state.h"

#include <gtest/gtest.h>

#include "platform/clock/fake_clock.h"
#include "tests/app/dashboard_support/qt_print.h"
#include "tests/app/pairing/scripted_pairing.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::app {
namespace {

using testing::runTask;

constexpr std::int64_t kNow = 1'767'225'600'000;

Json parsed(const std::string& text) {
  return Json::parse(text);
}

using testing::connectedState;

class PairingDialogStateTest : public ::testing::Test {
 protected:
  PairingDialogStateTest() : clock_(1'000'000, kNow) { testing::ensureWidgetApplication(); }

  std::unique_ptr<PairingDialogState> dialog(bool deviceCodeMode) {
    return std::make_unique<PairingDialogState>(pairing_.operation(), deviceCodeMode, clock_);
  }

  platform::FakeClock clock_;
  testing::ScriptedPairing pairing_;
};

const std::vector<bool> kPollOnly{false};
const std::vector<bool> kPollAndRegenerate{false, true};

TEST_F(PairingDialogStateTest, ExpiredInvitationIsRegeneratedAtOnceThenAtMostEveryTenSeconds) {
  pairing_.state = connectedState(kNow - 1);
  for (const bool deviceCodeMode : {true, false}) {
    SCOPED_TRACE(deviceCodeMode ? "device-code mode" : "Android mode");
    auto state = dialog(deviceCodeMode);
    EXPECT_EQ(state->view().statusLine, QStringLiteral("Checking pairing service…"));
    runTask(state->update());
    EXPECT_EQ(pairing_.takeCalls(), kPollAndRegenerate);
    const PairingView view = state->view();
    EXPECT_EQ(view.statusLine, QStringLiteral("Generating your device pairing code…"));
    EXPECT_EQ(view.qrText, QString());
    EXPECT_EQ(view.deviceCode, QString());
    EXPECT_EQ(view.pairingJson, QString());

    for (int tick = 0; tick < 4; ++tick) {
      clock_.Advance(2000);
      runTask(state->update());
      EXPECT_EQ(pairing_.takeCalls(), kPollOnly) << "within 10 s of the last request";
    }
    clock_.Advance(2000);
    runTask(state->update());
    EXPECT_EQ(pairing_.takeCalls(), kPollAndRegenerate) << "10 s after the last request";
  }
}

TEST_F(PairingDialogStateTest, RefusedRegenerationIsShownAndAskedAgainAtTheNextPoll) {
  pairing_.state = connectedState(kNow - 1);
  for (const char* refusal :
       {R"({"configured":true,"error":"service_unavailable"})", R"({"error":"locked"})"}) {
    SCOPED_TRACE(refusal);
    pairing_.regenerationReply = parsed(refusal);
    auto state = dialog(true);
    runTask(state->update());
    EXPECT_EQ(state->shown(), parsed(refusal));
    clock_.Advance(2000);
    runTask(state->update());
    EXPECT_EQ(pairing_.calls, std::vector<bool>({false, true, false, true}));
    pairing_.calls.clear();
  }
}

TEST_F(PairingDialogStateTest, LinkedAndroidParentWaitsForTheButtonWhichThenRestsTenSeconds) {
  pairing_.state = connectedState(kNow - 1, /*paired=*/true);
  auto state = dialog(false);
  runTask(state->update());
  clock_.Advance(2000);
  runTask(state->update());
  EXPECT_EQ(pairing_.takeCalls(), std::vector<bool>({false, false}));
  PairingView view = state->view();
  EXPECT_EQ(
      view.statusLine,
      QStringLiteral("Android parent linked. A replacement QR lets you link a different parent."));
  EXPECT_TRUE(view.showsRegenerateButton);
  EXPECT_EQ(view.regenerateLabel, QStringLiteral("Link a different parent"));
  EXPECT_TRUE(view.regenerateEnabled);

  runTask(state->update(/*generate=*/true));
  EXPECT_EQ(pairing_.takeCalls(), kPollAndRegenerate);
  view = state->view();
  EXPECT_EQ(view.statusLine, QStringLiteral("Generating a replacement QR…"));
  EXPECT_FALSE(view.regenerateEnabled);
  clock_.Advance(9999);
  EXPECT_FALSE(state->view().regenerateEnabled);
  clock_.Advance(1);
  EXPECT_TRUE(state->view().regenerateEnabled);
}

TEST_F(PairingDialogStateTest, DeviceCodeModeRegeneratesEvenWhenPaired) {
  pairing_.state = connectedState(kNow - 1, /*paired=*/true);
  auto state = dialog(true);
  runTask(state->update());
  EXPECT_EQ(pairing_.takeCalls(), kPollAndRegenerate);
  EXPECT_EQ(state->view().statusLine, QStringLiteral("Generating your device pairing code…"));
}

TEST_F(PairingDialogStateTest, ValidInvitationOrOfflineBridgeAsksForNothingEvenOnThePress) {
  const struct {
    Json state;
    const char* statusLine;
  } cases[] = {
      {connectedState(kNow + 300000),
       "Copy this device code or pairing JSON into Link Connected Device on another Windows PC, or "
       "scan the QR."},
      {parsed(R"({"configured":true,"connected":false})"),
       "Connecting to Orvanta… Check this PC’s internet connection if this continues."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statusLine);
    pairing_.state = c.state;
    auto state = dialog(true);
    runTask(state->update(/*generate=*/true));
    runTask(state->update());
    EXPECT_EQ(pairing_.takeCalls(), std::vector<bool>({false, false}));
    EXPECT_EQ(state->view().statusLine, QString::fromUtf8(c.statusLine));
  }
}

TEST_F(PairingDialogStateTest, ValidInvitationShowsCodesInDeviceCodeModeAndOnlyTheQrInAndroidMode) {
  pairing_.state = connectedState(kNow + 300000);
  const QString json = QStringLiteral(
      R"({"type":"orvanta_windows_pair_v1","endpoint":null,"deviceId":"PC-7","token":"inv1","expiresAt":1767225900000})");

  auto codes = dialog(true);
  runTask(codes->update());
  PairingView view = codes->view();
  EXPECT_EQ(view.title, QStringLiteral("Device code"));
  EXPECT_EQ(view.deviceId, QStringLiteral("PC-7"));
  EXPECT_EQ(view.deviceCode, QStringLiteral("PC-7:inv1"));
  EXPECT_EQ(view.pairingJson, json);
  EXPECT_EQ(view.qrText, json);
  EXPECT_FALSE(view.showsDownloadButton);
  EXPECT_TRUE(view.showsRegenerateButton);
  EXPECT_EQ(view.regenerateLabel, QStringLiteral("Generate new code"));

  auto android = dialog(false);
  runTask(android->update());
  view = android->view();
  EXPECT_EQ(view.title, QStringLiteral("Link Android parent"));
  EXPECT_EQ(
      view.statusLine,
      QStringLiteral(
          "Scan this QR from the Android parent profile. The code expires after five minutes."));
  EXPECT_TRUE(view.showsDownloadButton);
  EXPECT_EQ(view.qrText, json);
  EXPECT_EQ(view.deviceId, QString());
  EXPECT_EQ(view.deviceCode, QString());
  EXPECT_EQ(view.pairingJson, QString());
  EXPECT_FALSE(view.showsRegenerateButton) << "no parent linked";

  // The invitation expires while shown: the codes go at the next build.
  clock_.Advance(300000);
  view = codes->view();
  EXPECT_EQ(view.qrText, QString());
  EXPECT_EQ(view.deviceCode, QString());
  EXPECT_EQ(view.deviceId, QStringLiteral("PC-7")) << "the device id stays without an invitation";
}

TEST_F(PairingDialogStateTest, ErrorStatesSayWhatIsWrong) {
  const struct {
    const char* state;
    const char* statusLine;
  } cases[] = {
      {R"({"error":"locked"})", "Unlock the dashboard to get the device code."},
      {R"({"error":"service_unavailable"})", "Could not reach the Windows service."},
      {R"({"connected":true,"error":null})", "Could not reach the Windows service."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    pairing_.state = parsed(c.state);
    auto state = dialog(false);
    runTask(state->update());
    EXPECT_EQ(state->view().statusLine, QString::fromUtf8(c.statusLine));
  }
}

TEST_F(PairingDialogStateTest, UnreadableExpiryKeepsThePreviousDisplay) {
  pairing_.state = connectedState(kNow + 300000);
  auto state = dialog(true);
  runTask(state->update());
  const Json before = *state->shown();
  pairing_.state = parsed(R"({"connected":true,"invite":"inv2","expiresAt":"soon"})");
  runTask(state->update());
  EXPECT_EQ(state->shown(), before);
  EXPECT_FALSE(state->updating()) << "a failed poll clears the running mark";
}

TEST_F(PairingDialogStateTest, OnePollAtATimeAndNothingShownAfterClose) {
  pairing_.state = connectedState(kNow + 300000);
  auto state = dialog(true);
  pairing_.hold = true;
  auto first = state->update();
  runTask(state->update(/*generate=*/true));  // returns at once: the first one runs
  EXPECT_EQ(pairing_.takeCalls(), kPollOnly);
  EXPECT_TRUE(state->updating());

  state->close();
  pairing_.release();
  runTask(std::move(first));
  EXPECT_EQ(state->shown(), std::nullopt) << "the reply came after closing";
}

}  // namespace
}  // namespace orvanta::app
