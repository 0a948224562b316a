// The seams every screen uses: the wait guard, the dialogs seam and the snack bar, and a
// dashboard closed in the middle of a service request.
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/family/dashboard/kit/dialogs.h"
#include "app/family/dashboard/kit/snack_bar.h"
#include "app/family/dashboard/kit/wait_guard.h"
#include "app/family/dashboard/shell/windows_family_home.h"
#include "app/support/app_errors.h"
#include "tests/app/dashboard/dashboard_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Dialogs;
using app::DialogScript;
using app::SnackBar;
using app::WaitGuard;

class Seams : public DashboardTest {
 protected:
  // The scripted answers are static and outlive a test, so what one test leaves unused must not
  // answer the dialogs of the next.
  void TearDown() override { DialogScript::reset(); }
};

TEST_F(Seams, GuardFailsOnceTheScreenIsGoneOrItsKeyChanged) {
  auto screen = std::make_unique<QObject>();
  QString key = kToken;
  const WaitGuard shown(screen.get());
  // The guard remembers the key it was made with and asks the function again at each check. So the
  // change to the other token makes it false, and going back to the first makes it true again. The
  // guard without a function looks only at whether the screen exists.
  const WaitGuard sameToken(screen.get(), [&] { return key; });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(sameToken);
  key = kOtherToken;
  EXPECT_TRUE(shown);
  EXPECT_FALSE(sameToken);
  key = kToken;
  EXPECT_TRUE(sameToken);
  screen.reset();
  EXPECT_FALSE(shown);
  EXPECT_FALSE(sameToken);  // the key is not asked of a screen that is gone
}

TEST_F(Seams, DashboardClosedDuringARequestIsNotTouched) {
  // The reply is online with no active collector, which would normally start the session agent. A
  // refresh that went on after the dashboard's deletion would therefore show up as a detached
  // start.
  service_.setDefault("--status",
                      ScriptedServicePort::Reply::heldUntilRelease(R"({"online":true})"));
  QWidget window;
  auto* home = new app::WindowsFamilyHome({service_, relay_, location_, QString()},
                                          app::ThemeMode::System, {}, &window);
  // The constructor has already sent the first status request, so the deletion below falls in the
  // middle of it.
  ASSERT_TRUE(service_.holding());
  QSignalSpy rebuilds(&home->state(), &app::WindowsFamilyHomeState::changed);
  // Deleting a child takes it off its parent's list, so the window does not delete it a second
  // time.
  delete home;
  service_.release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !service_.holding(); }));
  drainEvents();
  EXPECT_EQ(service_.detachedStarts(), 0);  // the refresh stopped at its first check
}

TEST_F(Seams, ScriptedAnswersAreTakenInOrderByKind) {
  // The queues are separate per kind: the confirmation is scripted first but asked second, and the
  // texts before and after it still come in their own order.
  DialogScript::nextAnswer(true);
  DialogScript::nextText(QStringLiteral("246810"));
  // An empty optional scripts a text dialog that ends without a text.
  DialogScript::nextText(std::nullopt);
  DialogScript::nextFileName(QStringLiteral("/tmp/backup.obackup"));
  EXPECT_EQ(runTask(Dialogs::askText(nullptr, {"Parent PIN", "PIN", true})),
            QStringLiteral("246810"));
  EXPECT_TRUE(runTask(Dialogs::confirm(nullptr, {"Unlink?", "Really?"})));
  EXPECT_EQ(runTask(Dialogs::askText(nullptr, {"Second", "PIN", true})), std::nullopt);
  EXPECT_EQ(runTask(Dialogs::openFileName(nullptr, {"Choose backup", {}, {}, {}})),
            QStringLiteral("/tmp/backup.obackup"));
  // The titles are recorded in one list across the kinds, in the order the dialogs were asked.
  EXPECT_EQ(DialogScript::asked(),
            (QStringList{"Parent PIN", "Unlink?", "Second", "Choose backup"}));
}

TEST_F(Seams, UnscriptedConfirmationShowsItsWindowAndGivesTheButtonPressed) {
  QWidget window;
  window.show();
  for (const char* button : {"confirmAccept", "confirmReject"}) {
    // The task is kept and not run to its end here, because it finishes only after the click
    // further down.
    auto asking = Dialogs::confirm(&window, {"Unlink?", "Really?", "Unlink", "Cancel"});
    QMessageBox* box = nullptr;
    // The box appears only once events are processed. The lambda also assigns what it finds, so
    // box is set when the wait succeeds.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (box = window.findChild<QMessageBox*>("confirmDialog")); }));
    QTest::mouseClick(box->findChild<QPushButton*>(button), Qt::LeftButton);
    EXPECT_EQ(runTask(std::move(asking)), QString(button) == "confirmAccept") << button;
    // Lets the closed box go away before the next round, which looks up a dialog of the same name
    // and must not find the old one.
    drainEvents();
  }
}

TEST_F(Seams, DialogDeletedWhileAwaitedEndsAsRejected) {
  auto* dialog = new QDialog;
  auto running = Dialogs::run(dialog);
  // Nobody pressed a button, yet the waiting task must end and not hang. Losing the dialog counts
  // as Rejected.
  delete dialog;
  EXPECT_EQ(runTask(std::move(running)), QDialog::Rejected);
}

TEST_F(Seams, SnackBarShowsOneMessageAtATimeAndHides) {
  QWidget window;
  window.resize(800, 500);
  window.show();
  QWidget* inner = new QWidget(&window);
  SnackBar::show(inner, "First", 200);
  // The second message replaces the first although its time is not up, which leaves one bar in the
  // window. The error's own text gets the prefix "Bad state: ".
  SnackBar::showError(inner, app::StateError("no session"));
  EXPECT_EQ(SnackBar::shownText(&window), "Bad state: no session");
  EXPECT_EQ(window.findChildren<SnackBar*>().size(), 1);
  const QRect bar = window.findChild<SnackBar*>()->geometry();
  // The window is 500 high, so the bar has to start below 250 and end within the window, although
  // it was asked for through an inner widget.
  EXPECT_GT(bar.top(), window.height() / 2);
  EXPECT_LE(bar.bottom(), window.height());
  ASSERT_TRUE(QTest::qWaitFor([&] { return SnackBar::shownText(&window).isEmpty(); }, 5000));
}

}  // namespace
}  // namespace orvanta::testing
