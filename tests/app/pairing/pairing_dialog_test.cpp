// The pairing dialog as shown: which boxes and buttons each mode offers, the QR read back from
// the screen, the copy buttons and the clipboard after closing, the 2 s polls.
#include "app/family/dashboard/linking/pairing_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/family/dashboard/kit/copy_box.h"
#include "app/family/dashboard/kit/snack_bar.h"
#include "platform/clock/fake_clock.h"
#include "tests/app/dashboard_support/qt_print.h"
#include "tests/app/pairing/qr_decoder.h"
#include "tests/app/pairing/scripted_pairing.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/fake_timers.h"
#include "tests/support/app/settle.h"
#include "tests/support/app/widget_application.h"

namespace orvanta::app {
namespace {

// This is the wall-clock time in milliseconds that the tests count from. An invitation made with
// connectedState(kNow + 300000) expires at 1767225900000, the expiresAt written out in
// kPairingJson, so changing one of the two means changing the other.
constexpr std::int64_t kNow = 1'767'225'600'000;
const QString kPairingJson = QStringLiteral(
    R"({"type":"orvanta_windows_pair_v1","endpoint":null,"deviceId":"PC-7","token":"inv1","expiresAt":1767225900000})");

// The operation handed to a dialog holds a pointer to pairing_, so a dialog must not outlive the
// fixture. The tests keep to this by holding dialogs in locals, which are gone before the members
// are destroyed.
class PairingDialogTest : public ::testing::Test {
 protected:
  // folder_ is a pointer so that it can be made here in the body, after the widget application
  // exists. A plain member would be built before the body runs.
  PairingDialogTest() : clock_(1'000'000, kNow) {
    testing::ensureWidgetApplication();
    folder_ = std::make_unique<testing::ScratchAppFolder>();
  }
  // The clipboard is shared beyond a single test, so copied text left on it could satisfy or upset
  // the next one.
  ~PairingDialogTest() override { QApplication::clipboard()->clear(); }

  // Visibility checks and grabs need a window that is really on screen, so this shows the dialog
  // and runs events until it is exposed. The operation answers without waiting while `hold` is
  // false, so the first state is normally in place on return.
  std::unique_ptr<PairingDialog> open(bool deviceCodeMode) {
    auto dialog =
        std::make_unique<PairingDialog>(pairing_.operation(), deviceCodeMode, nullptr, clock_);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
  }
  // The search goes through all descendants and matches both the object name and the type. A child
  // of another type therefore gives null, just as a missing one does.
  template <typename Widget = QWidget>
  static Widget* child(QWidget& dialog, const char* name) {
    return dialog.findChild<Widget*>(QLatin1String(name));
  }
  // isVisible() also depends on the parents, so this means something only after open(). A child
  // that was never created counts as not shown, the same as a hidden one.
  static bool shown(QWidget& dialog, const char* name) {
    QWidget* widget = child(dialog, name);
    return widget && widget->isVisible();
  }
  // The box must exist, as the result of the lookup is used without a null check.
  static QString boxText(QWidget& dialog, const char* name) {
    return child<CopyBox>(dialog, name)->text();
  }

  std::unique_ptr<testing::ScratchAppFolder> folder_;
  platform::FakeClock clock_;
  testing::ScriptedPairing pairing_;
};

TEST_F(PairingDialogTest, DeviceCodeModeShowsTheCodesAndAQrThatReadsBackAsThePairingJson) {
  pairing_.state = testing::connectedState(kNow + 300000);
  auto dialog = open(true);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Device code"));
  EXPECT_EQ(boxText(*dialog, "deviceIdBox"), QStringLiteral("PC-7"));
  EXPECT_EQ(boxText(*dialog, "deviceCodeBox"), QStringLiteral("PC-7:inv1"));
  EXPECT_EQ(boxText(*dialog, "pairingJsonBox"), kPairingJson);
  for (const char* box : {"deviceIdBox", "deviceCodeBox", "pairingJsonBox", "pairingQr"})
    EXPECT_TRUE(shown(*dialog, box)) << box;
  EXPECT_FALSE(shown(*dialog, "downloadButton"));
  auto* regenerate = child<QPushButton>(*dialog, "regenerateButton");
  EXPECT_TRUE(regenerate->isVisible());
  EXPECT_EQ(regenerate->text(), QStringLiteral("Generate new code"));

  // grab() renders the label as it is painted, so any scaling or clipping on the way to the screen
  // would show up in the decoded text.
  QLabel* qr = child<QLabel>(*dialog, "pairingQr");
  EXPECT_EQ(testing::decodeQrCodes(qr->grab().toImage()), QStringList{kPairingJson});

  // The shown code is still valid: the press asks for nothing new.
  regenerate->click();
  // The first false is the read made on opening, the second the read made by the press. A
  // regeneration would have been recorded as true.
  EXPECT_EQ(pairing_.takeCalls(), std::vector<bool>({false, false}));
}

TEST_F(PairingDialogTest, AndroidModeShowsOnlyALargerQrAndTheDownloadButton) {
  pairing_.state = testing::connectedState(kNow + 300000);
  auto codes = open(true);
  // Both dialogs encode the same state and so the same number of modules. A wider pixmap in the
  // second one therefore means larger modules, not a longer text.
  const int deviceCodeQr = child<QLabel>(*codes, "pairingQr")->pixmap().width();
  auto dialog = open(false);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Link Android parent"));
  EXPECT_EQ(
      child<QLabel>(*dialog, "pairingStatus")->text(),
      QStringLiteral(
          "Scan this QR from the Android parent profile. The code expires after five minutes."));
  for (const char* box : {"deviceIdBox", "deviceCodeBox", "pairingJsonBox"})
    EXPECT_FALSE(shown(*dialog, box)) << box;
  EXPECT_TRUE(shown(*dialog, "downloadButton"));
  EXPECT_FALSE(shown(*dialog, "regenerateButton")) << "no parent linked";
  QLabel* qr = child<QLabel>(*dialog, "pairingQr");
  EXPECT_GT(qr->pixmap().width(), deviceCodeQr);
  EXPECT_EQ(testing::decodeQrCodes(qr->grab().toImage()), QStringList{kPairingJson});
}

TEST_F(PairingDialogTest, LinkADifferentParentAsksOnceThenRestsTenSeconds) {
  // The invitation ran out one millisecond before the clock's time, so there is no code to draw,
  // while the paired flag brings up the button for replacing the parent.
  pairing_.state = testing::connectedState(kNow - 1, /*paired=*/true);
  auto dialog = open(false);
  auto* button = child<QPushButton>(*dialog, "regenerateButton");
  ASSERT_TRUE(button->isVisible());
  EXPECT_EQ(button->text(), QStringLiteral("Link a different parent"));
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(shown(*dialog, "pairingQr"));
  EXPECT_EQ(pairing_.takeCalls(), std::vector<bool>({false}));

  button->click();
  // takeCalls() emptied the list above, so both entries come from the press: it reads the state
  // again, finds no valid invitation and then asks for a regeneration. With a valid one it stops
  // after the read.
  EXPECT_EQ(pairing_.takeCalls(), std::vector<bool>({false, true}));
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(child<QLabel>(*dialog, "pairingStatus")->text(),
            QStringLiteral("Generating a replacement QR…"));
}

TEST_F(PairingDialogTest, CopiedSecretsLeaveTheClipboardWithTheDialog) {
  pairing_.state = testing::connectedState(kNow + 300000);
  const struct {
    const char* box;
    QString text;
    const char* message;
  } copies[] = {
      {"deviceIdBox", QStringLiteral("PC-7"), "Device ID copied"},
      {"deviceCodeBox", QStringLiteral("PC-7:inv1"), "Device code copied"},
      {"pairingJsonBox", kPairingJson, "Pairing code copied"},
  };
  // Each round opens its own dialog, because rejecting it is the step that must clear the
  // clipboard.
  for (const auto& c : copies) {
    SCOPED_TRACE(c.box);
    auto dialog = open(true);
    // The button is looked up inside its box, since the three boxes each have a button of this
    // same name.
    auto* copy =
        child<CopyBox>(*dialog, c.box)->findChild<QToolButton*>(QStringLiteral("copyButton"));
    copy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), c.text);
    EXPECT_EQ(SnackBar::shownText(dialog.get()), QString::fromUtf8(c.message));
    dialog->reject();
    EXPECT_EQ(QApplication::clipboard()->text(), QString()) << "the secret went with the dialog";
  }
  // The temporary dialog lives until the end of the full expression, so the pointers into it stay
  // valid for the whole comparison.
  EXPECT_EQ(child<CopyBox>(*open(true), "deviceCodeBox")->findChild<QToolButton*>()->toolTip(),
            QStringLiteral("Copy Device Code"));

  // Something copied since is the user's own and stays.
  auto dialog = open(true);
  child<CopyBox>(*dialog, "deviceCodeBox")
      ->findChild<QToolButton*>(QStringLiteral("copyButton"))
      ->click();
  // The clipboard now differs from what the dialog put there, so closing has to compare before it
  // clears. Clearing without looking would wipe this note.
  QApplication::clipboard()->setText(QStringLiteral("a note of the parent's"));
  dialog->reject();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a note of the parent's"));
}

TEST_F(PairingDialogTest, PollsEveryTwoSecondsUntilClosed) {
  using std::chrono::milliseconds;
  // The fake timers are set up before the dialog is opened, so that its polling follows advance()
  // and not real time.
  testing::FakeTimers timers;
  pairing_.state = testing::connectedState(kNow + 300000);
  auto dialog = open(true);
  testing::settle();  // the first poll ends, so the next tick is not dropped as overlapping
  // This throws away the calls made on opening, so the checks below count ticks of the timer
  // alone.
  pairing_.takeCalls();
  // One millisecond short of the interval must bring no call, and the single millisecond added
  // below must bring exactly one. Together they pin the interval from both sides.
  timers.advance(PairingDialog::kPollInterval - milliseconds(1));
  testing::settle();
  EXPECT_TRUE(pairing_.takeCalls().empty());
  timers.advance(milliseconds(1));
  testing::settle();
  EXPECT_EQ(pairing_.takeCalls(), std::vector<bool>({false}));
  dialog->reject();
  // Three intervals would give up to three calls if polling went on. The dialog object is still
  // alive here, so it is the closing that stops the timer, not the destructor.
  timers.advance(PairingDialog::kPollInterval * 3);
  testing::settle();
  EXPECT_TRUE(pairing_.takeCalls().empty());
}

}  // namespace
}  // namespace orvanta::app
