// The lock panel's table (status reply → heading, message, controls) and the unlock texts.
#include "app/family/dashboard/lock/lock_screen_rules.h"

#include <gtest/gtest.h>

#include "tests/app/dashboard_support/qt_print.h"

namespace orvanta::app {
namespace {

constexpr char kLocked[] = "Parent dashboard locked";
constexpr char kSetUp[] = "Set your Parent PIN";
constexpr char kEnroll[] =
    "Open Orvanta Nest from the Windows account the child uses. A parent with administrator access "
    "can enroll that "
    "account and set a Parent PIN.";
constexpr char kSetupOffered[] =
    "A parent can create a PIN to protect the dashboard. Windows will ask for administrator "
    "approval.";
constexpr char kSetupUnavailable[] =
    "Parent PIN setup is unavailable. Check that the Windows service is up to date and its "
    "enrollment data is "
    "accessible.";
constexpr char kEnterPin[] = "Enter the Parent PIN to view activity and manage this device.";
constexpr char kUnavailable[] = "The Windows service is unavailable.";

TEST(LockScreenContent, EachStatusGivesItsHeadingMessageAndControls) {
  const struct {
    const char* status;
    bool loading;
    const char* heading;
    const char* message;
    LockControls controls;
  } cases[] = {
      {"{}", true, kLocked, "Checking Windows service…", LockControls::kNone},
      {R"({"online":true,"locked":true,"pinConfigured":true})", true, kLocked,
       "Checking Windows service…", LockControls::kPinEntry},
      {"{}", false, kLocked, kUnavailable, LockControls::kNone},
      {R"({"online":false,"pinConfigured":true})", false, kLocked, kUnavailable,
       LockControls::kNone},
      {R"({"online":"true","pinConfigured":true})", false, kLocked, kUnavailable,
       LockControls::kNone},
      {R"({"online":true,"error":"not_enrolled"})", false, kLocked,
       "Sign in to the enrolled Windows account.", LockControls::kNone},
      {R"({"online":true,"locked":true,"enrollmentRequired":true})", false, kSetUp, kEnroll,
       LockControls::kSetup},
      {R"({"online":true,"locked":true,"pinConfigured":false,"pinSetupAvailable":true})", false,
       kSetUp, kSetupOffered, LockControls::kSetup},
      {R"({"online":true,"locked":true,"pinConfigured":false,"pinSetupAvailable":false})", false,
       kLocked, kSetupUnavailable, LockControls::kNone},
      {R"({"online":true,"locked":true,"pinConfigured":true,"pinSetupAvailable":false})", false,
       kLocked, kEnterPin, LockControls::kPinEntry},
      // An error other than not_enrolled: the service is not ready, so no PIN and no setup.
      {R"({"online":true,"error":"database","pinConfigured":true,"pinSetupAvailable":true})", false,
       kLocked, kSetupUnavailable, LockControls::kNone},
      // An error of null counts as none.
      {R"({"online":true,"error":null,"pinConfigured":true})", false, kLocked, kEnterPin,
       LockControls::kPinEntry},
      // Enrollment is needed whatever else the reply says, yet only offered by a ready service.
      {R"({"online":true,"pinConfigured":true,"enrollmentRequired":true})", false, kSetUp,
       kEnterPin, LockControls::kSetup},
      {R"({"online":false,"enrollmentRequired":true})", false, kLocked, kUnavailable,
       LockControls::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.status) + (c.loading ? " loading" : ""));
    const LockScreenContent content = lockScreenContent(Json::parse(c.status), c.loading);
    EXPECT_EQ(content.heading, QString::fromUtf8(c.heading));
    EXPECT_EQ(content.message, QString::fromUtf8(c.message));
    EXPECT_EQ(content.controls, c.controls);
  }
}

TEST(UnlockReply, OnlyTheExactSessionFormOpensASession) {
  const QString hex64 = QStringLiteral("0123456789abcdef").repeated(4);
  EXPECT_TRUE(isSessionReply(QStringLiteral("session ") + hex64));
  for (const QString& reply :
       {QStringLiteral("session ") + hex64.left(63), QStringLiteral("session ") + hex64.toUpper(),
        QStringLiteral("session ") + hex64 + QStringLiteral(" tail"),
        QStringLiteral("session ") + hex64 + u'0', QStringLiteral("session ") + hex64 + u'\n',
        QStringLiteral("session  ") + hex64, QStringLiteral("Session ") + hex64, hex64}) {
    SCOPED_TRACE(reply.toStdString());
    EXPECT_FALSE(isSessionReply(reply));
    EXPECT_EQ(unlockErrorText(reply),
              QStringLiteral("Incorrect Parent PIN (") + reply + QStringLiteral(")."));
  }
}

TEST(UnlockReply, EachReplyWordGivesItsText) {
  const struct {
    const char* reply;
    const char* text;
  } cases[] = {
      {"wrong_pin", "Incorrect Parent PIN."},
      {"pin_wait", "Too many attempts. Try again in 30 seconds."},
      {"pin_not_set", "Set a Parent PIN in Orvanta Nest."},
      {"", "Could not reach the Windows service."},
      {"unavailable", "Incorrect Parent PIN (unavailable)."},
      {"denied", "Incorrect Parent PIN (denied)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(unlockErrorText(QString::fromUtf8(c.reply)), QString::fromUtf8(c.text));
  }
}

TEST(SetupExit, CodesGiveTheirTexts) {
  EXPECT_EQ(setupErrorText(0), QString());
  EXPECT_EQ(setupErrorText(2),
            QStringLiteral("Setup was canceled. A Windows administrator must approve it."));
  for (const int code : {1, 3, 126, 255}) {
    EXPECT_EQ(setupErrorText(code),
              QStringLiteral("Could not open Parent PIN setup. Check the Windows service."));
  }
}

}  // namespace
}  // namespace orvanta::app
