// The lock screen over a scripted service: what each state shows, unlocking, setup, the child
// view and locking again.
#include "app/family/dashboard/linking/pairing_dialog.h"
#include "app/family/dashboard/lock/child_login_pin.h"
#include "tests/app/lock_screen/lock_screen_fixture.h"
#include "tests/support/app/run_task.h"
#include "tests/support/app/scripted_service_port.h"
#include "tests/support/app/settle.h"

namespace orvanta::app {
namespace {

using Reply = testing::ScriptedServicePort::Reply;

constexpr char kPinReady[] =
    R"({"online":true,"locked":true,"pinConfigured":true,"pinSetupAvailable":false})";
constexpr char kSetupReady[] =
    R"({"online":true,"locked":true,"pinConfigured":false,"pinSetupAvailable":true})";
const QString kSession =
    QStringLiteral("session ") + QStringLiteral("0123456789abcdef").repeated(4);

struct ScriptedPort {
  testing::ScriptedServicePort port;
};

class ScriptedLockScreenTest : public ScriptedPort, public LockScreenFixture {
 protected:
  ScriptedLockScreenTest() : LockScreenFixture(port) {
    port.setDefault(QStringLiteral("--status"), Reply{kPinReady});
    port.setDefault(QStringLiteral("--dashboard-status"), Reply{R"({"online":true,"apps":[]})"});
    port.setDefault(QStringLiteral("--pairing"), Reply{R"({"connected":true,"paired":true})"});
  }

  int unlockRequests() const { return port.count(QStringLiteral("--unlock-dashboard")); }
  QString lastLine() const {
    return port.calls().isEmpty() ? QString() : port.calls().last().line.value_or(QString());
  }
};

TEST_F(ScriptedLockScreenTest, EachStatusShowsItsHeadingMessageAndControls) {
  const struct {
    const char* status;
    bool loading;
    const char* heading;
    const char* message;
    bool setup, pinEntry;
  } cases[] = {
      {"{}", true, "Parent dashboard locked", "Checking Windows service…", false, false},
      {"{}", false, "Parent dashboard locked", "The Windows service is unavailable.", false, false},
      {R"({"online":true,"error":"not_enrolled"})", false, "Parent dashboard locked",
       "Sign in to the enrolled Windows account.", false, false},
      {R"({"online":true,"locked":true,"enrollmentRequired":true})", false, "Set your Parent PIN",
       "Open Orvanta Nest from the Windows account the child uses. A parent with administrator "
       "access can enroll "
       "that account and set a Parent PIN.",
       true, false},
      {kSetupReady, false, "Set your Parent PIN",
       "A parent can create a PIN to protect the dashboard. Windows will ask for administrator "
       "approval.",
       true, false},
      {kPinReady, false, "Parent dashboard locked",
       "Enter the Parent PIN to view activity and manage this device.", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    state().setStatus(Json::parse(c.status));
    state().setLoading(c.loading);
    state().rebuild();
    EXPECT_EQ(text("lockHeading"), QString::fromUtf8(c.heading));
    EXPECT_EQ(text("lockMessage"), QString::fromUtf8(c.message));
    EXPECT_EQ(visible("setParentPinButton"), c.setup);
    EXPECT_EQ(visible("parentPinField"), c.pinEntry);
    EXPECT_EQ(visible("unlockButton"), c.pinEntry);
    EXPECT_EQ(visible("childViewButton"), c.pinEntry);
  }
}

TEST_F(ScriptedLockScreenTest, ParentPinFieldTakesTheFocusWheneverItShows) {
  state().setLoading(true);
  state().rebuild();
  showStatus(kPinReady);
  EXPECT_EQ(window_->focusWidget(), pinField());

  // After a refused attempt the field is usable again and has the focus back.
  port.queue(QStringLiteral("--unlock-dashboard"), Reply{"wrong_pin"});
  button("childViewButton")->setFocus();
  typePinAndEnter(QStringLiteral("111111"));
  ASSERT_TRUE(waitFor([&] { return !state().unlocking(); }));
  EXPECT_EQ(text("parentPinError"), QStringLiteral("Incorrect Parent PIN."));
  EXPECT_EQ(pinField()->text(), QString()) << "the field is cleared after the reply";
  EXPECT_EQ(window_->focusWidget(), pinField());
}

TEST_F(ScriptedLockScreenTest, ShortPinStartsNothingAndBlanksAreSentAsTyped) {
  showStatus(kPinReady);
  typePinAndEnter(QStringLiteral("12345"));
  EXPECT_EQ(text("parentPinError"), QStringLiteral("Enter at least 6 digits for Parent PIN."));
  EXPECT_EQ(unlockRequests(), 0);
  typePinAndEnter(QStringLiteral(" 12345 "));
  EXPECT_EQ(unlockRequests(), 0);

  port.queue(QStringLiteral("--unlock-dashboard"), Reply{"wrong_pin"});
  typePinAndEnter(QStringLiteral("  123456"));
  ASSERT_TRUE(waitFor([&] { return unlockRequests() == 1 && !state().unlocking(); }));
  const auto& call = port.calls().last();
  EXPECT_EQ(call.options, QStringList{QStringLiteral("--unlock-dashboard")});
  EXPECT_EQ(call.line, QStringLiteral("  123456"));
}

TEST_F(ScriptedLockScreenTest, OnlyTheExactSessionFormUnlocks) {
  showStatus(kPinReady);
  const QString hex = QStringLiteral("0123456789abcdef").repeated(4);
  const struct {
    QString reply;
    QString error;
  } cases[] = {
      {QStringLiteral("session ") + hex.left(63),
       QStringLiteral("Incorrect Parent PIN (session ") + hex.left(63) + ")."},
      {QStringLiteral("session ") + hex.toUpper(),
       QStringLiteral("Incorrect Parent PIN (session ") + hex.toUpper() + ")."},
      {QStringLiteral("session ") + hex + " x",
       QStringLiteral("Incorrect Parent PIN (session ") + hex + " x)."},
      {QStringLiteral("pin_wait"), QStringLiteral("Too many attempts. Try again in 30 seconds.")},
      {QStringLiteral("pin_not_set"), QStringLiteral("Set a Parent PIN in Orvanta Nest.")},
      {QString(), QStringLiteral("Could not reach the Windows service.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.toStdString());
    port.queue(QStringLiteral("--unlock-dashboard"), Reply{c.reply});
    typePinAndEnter(QStringLiteral("123456"));
    ASSERT_TRUE(waitFor([&] { return !state().unlocking(); }));
    EXPECT_EQ(state().lockError(), c.error);
    EXPECT_EQ(state().sessionToken(), std::nullopt);
  }
}

TEST_F(ScriptedLockScreenTest, UnlockOpensTheOverviewAndOffersPairingOncePerRun) {
  showStatus(kPinReady);
  state().setSection(WindowsFamilyHomeState::kWindowsDevice);
  port.queue(QStringLiteral("--pairing"), Reply{R"({"connected":true,"paired":false})"});
  port.queue(QStringLiteral("--unlock-dashboard"), Reply{kSession});
  typePinAndEnter(QStringLiteral("123456"));
  ASSERT_TRUE(waitFor([&] { return openDialog<PairingDialog>("pairingDialog") != nullptr; }));
  EXPECT_EQ(state().sessionToken(), kSession.mid(8));
  EXPECT_EQ(state().section(), WindowsFamilyHomeState::kOverview);
  EXPECT_GE(port.count(QStringLiteral("--dashboard-status")), 1) << "refreshed with the session";
  EXPECT_EQ(port.calls()[port.calls().size() - 1].line, kSession.mid(8));
  openDialog<PairingDialog>("pairingDialog")->reject();

  // A later unlock in the same run offers nothing.
  const int offers = port.count(QStringLiteral("--pairing"));
  lock_->lockDashboard();
  port.queue(QStringLiteral("--unlock-dashboard"), Reply{kSession});
  typePinAndEnter(QStringLiteral("123456"));
  ASSERT_TRUE(waitFor([&] { return state().sessionToken().has_value() && !state().refreshing(); }));
  testing::settle([&] { return !port.holding(); });
  EXPECT_EQ(port.count(QStringLiteral("--pairing")), offers);
  EXPECT_EQ(openDialog("pairingDialog"), nullptr);
}

TEST_F(ScriptedLockScreenTest, NoPairingOfferWhenThePairingReplyCarriesAnError) {
  showStatus(kPinReady);
  port.queue(QStringLiteral("--pairing"),
             Reply{R"({"connected":true,"error":"service_unavailable"})"});
  port.queue(QStringLiteral("--unlock-dashboard"), Reply{kSession});
  typePinAndEnter(QStringLiteral("123456"));
  ASSERT_TRUE(waitFor([&] { return port.count(QStringLiteral("--pairing")) == 1; }));
  testing::settle([&] { return !port.holding(); });
  EXPECT_EQ(openDialog("pairingDialog"), nullptr);
  EXPECT_TRUE(state().pairingOffered());
}

TEST_F(ScriptedLockScreenTest, SetupExitCodesGiveTheirTexts) {
  const struct {
    Reply reply;
    std::optional<QString> error;
  } cases[] = {
      {Reply{"", 0}, std::nullopt},
      {Reply{"", 2},
       QStringLiteral("Setup was canceled. A Windows administrator must approve it.")},
      {Reply{"", 1}, QStringLiteral("Could not open Parent PIN setup. Check the Windows service.")},
      {Reply{"", 0, /*startFails=*/true},
       QStringLiteral("Could not open Parent PIN setup. Check the Windows service.")},
  };
  for (const auto& c : cases) {
    showStatus(kSetupReady);
    Reply held = c.reply;
    held.held = true;
    port.queue(QStringLiteral("--setup-parent-pin"), held);
    button("setParentPinButton")->click();
    EXPECT_EQ(button("setParentPinButton")->text(), QStringLiteral("Opening setup…"));
    EXPECT_FALSE(button("setParentPinButton")->isEnabled());
    port.release();
    ASSERT_TRUE(waitFor([&] { return !state().settingUpPin(); }));
    EXPECT_EQ(state().lockError(), c.error);
  }
  EXPECT_EQ(port.count(QStringLiteral("--setup-parent-pin")), 4);

  showStatus(R"({"online":true,"locked":true,"enrollmentRequired":true})");
  port.queue(QStringLiteral("--enroll-package"), Reply{"", 0});
  button("setParentPinButton")->click();
  ASSERT_TRUE(waitFor([&] { return !state().settingUpPin(); }));
  EXPECT_EQ(port.count(QStringLiteral("--enroll-package")), 1);
}

TEST_F(ScriptedLockScreenTest, ChildViewWithoutAPinOnlyTellsSo) {
  showStatus(kPinReady);
  button("childViewButton")->click();
  QDialog* notSet = nullptr;
  ASSERT_TRUE(waitFor([&] { return (notSet = openDialog("childPinNotSetDialog")) != nullptr; }));
  EXPECT_EQ(notSet->windowTitle(), QStringLiteral("Child Login PIN Not Set"));
  notSet->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
  testing::settle();
  EXPECT_FALSE(state().childView());
  EXPECT_EQ(port.calls().size(), 0) << "nothing is asked of the service";
}

TEST_F(ScriptedLockScreenTest, ChildViewOpensOnTheRightChildLoginPin) {
  testing::runTask(ChildLoginPin::save(QStringLiteral("2468")), 20000);
  showStatus(kPinReady);
  state().setSelectedRemoteId(QStringLiteral("pc-1"));
  state().setSelectedAndroidToken(QStringLiteral("phone-1"));
  button("childViewButton")->click();
  QDialog* dialog = nullptr;
  ASSERT_TRUE(waitFor([&] { return (dialog = openDialog("childLoginPinDialog")) != nullptr; }));
  auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("childLoginPinField"));
  auto* error = dialog->findChild<QLabel*>(QStringLiteral("childLoginPinError"));
  auto* unlock = dialog->findChild<QPushButton*>(QStringLiteral("unlockButton"));
  field->setText(QStringLiteral("1357"));
  unlock->click();
  ASSERT_TRUE(waitFor([&] { return error->isVisible(); }));
  EXPECT_EQ(error->text(), QStringLiteral("Incorrect Child Login PIN"));
  EXPECT_TRUE(dialog->isVisible());

  field->setText(QStringLiteral(" 2468 "));
  unlock->click();
  ASSERT_TRUE(waitFor([&] { return state().childView(); }));
  EXPECT_EQ(state().selectedRemoteId(), std::nullopt);
  EXPECT_EQ(state().selectedAndroidToken(), std::nullopt);
  EXPECT_EQ(state().sessionToken(), std::nullopt) << "the child view opens no session";
}

TEST_F(ScriptedLockScreenTest, LockingDropsTheUsageAtOnceThenTellsTheService) {
  state().setSessionToken(QStringLiteral("f").repeated(64));
  state().setStatus(
      Json::parse(R"({"online":true,"apps":[{"name":"a"}],"history":[],"totalSeconds":60})"));
  state().setLocationMessage(QStringLiteral("Location sent"));
  state().setLockTestMessage(QStringLiteral("Locked"));
  port.queue(QStringLiteral("--lock-dashboard"), Reply{"ok", 0, false, false, /*held=*/true});
  lock_->lockDashboard();
  EXPECT_EQ(state().sessionToken(), std::nullopt);
  EXPECT_EQ(state().status(), Json::parse(R"({"online":true,"totalSeconds":60})"));
  EXPECT_EQ(state().locationMessage(), std::nullopt);
  EXPECT_EQ(state().lockTestMessage(), std::nullopt);
  ASSERT_EQ(port.count(QStringLiteral("--lock-dashboard")), 1);
  EXPECT_EQ(port.calls().last().line, QStringLiteral("f").repeated(64));
  port.release();

  lock_->lockDashboard();
  EXPECT_EQ(port.count(QStringLiteral("--lock-dashboard")), 1) << "no token, no request";
}

TEST_F(ScriptedLockScreenTest, ALockScreenClosedDuringTheUnlockIsLeftAlone) {
  showStatus(kPinReady);
  port.queue(QStringLiteral("--unlock-dashboard"), Reply{kSession, 0, false, false, /*held=*/true});
  typePinAndEnter(QStringLiteral("123456"));
  ASSERT_TRUE(state().unlocking());
  window_.reset();  // the panel and its controller go
  port.release();
  testing::settle([&] { return !port.holding(); });
  EXPECT_EQ(state().sessionToken(), std::nullopt) << "nothing ran after the wait";
  EXPECT_EQ(port.count(QStringLiteral("--dashboard-status")), 0);
}

}  // namespace
}  // namespace orvanta::app
