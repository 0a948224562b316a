// The block screen on Qt's offscreen platform, with a fake desktop and a scripted service.
#include "service/agent/block_screen/block_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "platform/desktop_session/fake_desktop_session.h"

namespace orvanta::service {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr platform::WindowHandle kGame = 0x400001;
constexpr pid_t kGamePid = 4242;

class BlockWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "block_window_test";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
  }

  void SetUp() override {
    desktop_.foreground = kGame;
    desktop_.owners[kGame] = kGamePid;
    block_ = std::make_unique<BlockWindow>(
        [this](std::string_view request) {
          requests_.emplace_back(request);
          return reply_;
        },
        desktop_, desktop_, [this] { return dark_; });
  }

  BlockDialog* Show(const std::string& reason, const std::string& description = "Space Game") {
    block_->ShowBlockWindow(kGame, "game", description, reason);
    return block_->Dialog();
  }
  template <typename T>
  T* Child(const char* name) {
    return block_->Dialog()->findChild<T*>(name);
  }
  QString Text(const char* name) { return Child<QLabel>(name)->text(); }
  // The block screen came to the front: what a window manager does on the activation request.
  void DialogInFront() {
    desktop_.foreground = static_cast<platform::WindowHandle>(block_->Dialog()->winId());
  }
  std::vector<platform::WindowHandle> GameActivations() const {
    std::vector<platform::WindowHandle> out;
    for (platform::WindowHandle w : desktop_.activated)
      if (w == kGame) out.push_back(w);
    return out;
  }

  static QApplication* app_;
  platform::FakeDesktop desktop_;
  std::unique_ptr<BlockWindow> block_;
  std::vector<std::string> requests_;
  std::string reply_ = "ok";
  bool dark_ = false;
};
QApplication* BlockWindowTest::app_ = nullptr;

TEST_F(BlockWindowTest, TitleAndReasonForEachWord) {
  const struct {
    const char* reason;
    const char* text;
  } cases[] = {
      {"kill_switch", "This app is locked until midnight on this PC."},
      {"bedtime", "Bedtime is active. Essential apps are still available."},
      {"schedule", "This app is outside its allowed hours."},
      {"daily_limit", "Today's device screen time limit has been reached."},
      {"limit", "Today's app limit has been reached. Access resets at midnight."},
      {"blocked", "A parent blocked this app."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    BlockDialog* dialog = Show(c.reason);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Orvanta Nest");
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Text("title"), "Space Game is blocked");
    EXPECT_EQ(Text("reason"), c.text);
  }
  EXPECT_THAT(desktop_.minimised, ::testing::Each(kGame));
  EXPECT_EQ(desktop_.minimised.size(), 6u);
  EXPECT_THAT(requests_, IsEmpty());

  Show("limit", "");
  EXPECT_EQ(Text("title"), "game is blocked");
  Show("limit", "Bad \xFF name");
  EXPECT_EQ(Text("title"), " is blocked");
}

TEST_F(BlockWindowTest, NothingWhenTheProgramIsNoLongerInFront) {
  desktop_.foreground = 0x777;
  EXPECT_EQ(Show("blocked"), nullptr);
  EXPECT_THAT(desktop_.minimised, IsEmpty());
  block_->ShowBlockWindow(0, "game", "", "blocked");
  EXPECT_EQ(block_->Dialog(), nullptr);
}

TEST_F(BlockWindowTest, KillSwitchOffersOnlyACentredBack) {
  BlockDialog* dialog = Show("limit");
  const QSize full = dialog->size();
  const QRect back = dialog->BackButton()->geometry();
  EXPECT_EQ(dialog->focusWidget(), dialog->PinField());

  Show("kill_switch");
  for (const char* name : {"pinLabel", "pinField", "unlockButton"}) {
    EXPECT_TRUE(Child<QWidget>(name)->isHidden()) << name;
  }
  EXPECT_FALSE(dialog->PinField()->isEnabled());
  EXPECT_FALSE(dialog->UnlockButton()->isEnabled());
  const QRect centred = dialog->BackButton()->geometry();
  EXPECT_EQ(centred.left(), (full.width() - back.width()) / 2);
  EXPECT_EQ(centred.top(), Child<QLabel>("pinLabel")->geometry().top() + 8);
  EXPECT_EQ(dialog->width(), full.width());
  EXPECT_EQ(dialog->height(), centred.bottom() + 1 + (full.height() - back.bottom() - 1));
  EXPECT_LT(dialog->height(), full.height());
  EXPECT_EQ(dialog->focusWidget(), dialog->BackButton());

  Show("schedule");
  EXPECT_EQ(block_->Dialog(), dialog) << "a shown screen is reused";
  EXPECT_FALSE(dialog->PinField()->isHidden());
  EXPECT_FALSE(dialog->UnlockButton()->isHidden());
  EXPECT_EQ(dialog->BackButton()->geometry(), back);
  EXPECT_EQ(dialog->size(), full);
}

TEST_F(BlockWindowTest, PinFieldTakesAtMostTwelveMaskedDigits) {
  QLineEdit* field = Show("limit")->PinField();
  EXPECT_EQ(field->echoMode(), QLineEdit::Password);
  QTest::keyClicks(field, "12ab3-4 ");
  EXPECT_EQ(field->text(), "1234");
  field->clear();
  QTest::keyClicks(field, "12345678901234");
  EXPECT_EQ(field->text(), "123456789012");
}

TEST_F(BlockWindowTest, FailedUnlockSaysWhyAndEmptiesTheField) {
  const struct {
    const char* reply;
    const char* message;
  } cases[] = {
      {"wrong_pin", "Incorrect Parent PIN."},
      {"pin_wait", "Too many attempts. Try again in 30 seconds."},
      {"pin_not_set", "Set a Parent PIN in the Orvanta Nest app."},
      {"kill_switch", "Could not unlock the app. Try again."},
      {"denied", "Could not unlock the app. Try again."},
      {"", "Could not unlock the app. Try again."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    requests_.clear();
    reply_ = c.reply;
    BlockDialog* dialog = Show("limit");
    QTest::keyClicks(dialog->PinField(), "123456");
    QTest::keyClick(dialog->PinField(), Qt::Key_Return);  // the unlock button is the default
    EXPECT_THAT(requests_, ElementsAre("unlock\tgame\t123456"));
    ASSERT_EQ(block_->Dialog(), dialog);
    EXPECT_EQ(Text("message"), c.message);
    EXPECT_EQ(dialog->PinField()->text(), "");
    EXPECT_EQ(dialog->focusWidget(), dialog->PinField());
  }
  Show("limit");
  EXPECT_EQ(Text("message"), "") << "a new show empties the message";
}

TEST_F(BlockWindowTest, UnlockRestoresTheProgramOnlyWhileItIsTheSameProcess) {
  reply_ = "ok";
  BlockDialog* dialog = Show("blocked");
  QTest::keyClicks(dialog->PinField(), "246810");
  QTest::mouseClick(dialog->UnlockButton(), Qt::LeftButton);
  EXPECT_EQ(block_->Dialog(), nullptr);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_THAT(GameActivations(), ElementsAre(kGame));

  desktop_.activated.clear();
  dialog = Show("blocked");
  desktop_.owners[kGame] = kGamePid + 1;  // the window now belongs to someone else
  QTest::keyClicks(dialog->PinField(), "246810");
  QTest::mouseClick(dialog->UnlockButton(), Qt::LeftButton);
  EXPECT_EQ(block_->Dialog(), nullptr);
  EXPECT_THAT(GameActivations(), IsEmpty());
}

TEST_F(BlockWindowTest, RecheckHidesOnAllowAndRestoresOnlyFromTheFront) {
  block_->RecheckBlockedApp();
  EXPECT_THAT(requests_, IsEmpty()) << "nothing to re-check while hidden";

  Show("limit");
  reply_ = "limit";
  block_->RecheckBlockedApp();
  EXPECT_THAT(requests_, ElementsAre("check\tgame"));
  ASSERT_NE(block_->Dialog(), nullptr);

  reply_ = "allow";
  DialogInFront();
  block_->RecheckBlockedApp();
  EXPECT_EQ(block_->Dialog(), nullptr);
  EXPECT_THAT(GameActivations(), ElementsAre(kGame));

  desktop_.activated.clear();
  desktop_.foreground = kGame;
  Show("limit");
  desktop_.foreground = 0x888;  // the user moved on to another window
  block_->RecheckBlockedApp();
  EXPECT_EQ(block_->Dialog(), nullptr);
  EXPECT_THAT(GameActivations(), IsEmpty());
}

TEST_F(BlockWindowTest, BackAndEscapeLeaveTheProgramMinimised) {
  BlockDialog* dialog = Show("limit");
  QTest::mouseClick(dialog->BackButton(), Qt::LeftButton);
  EXPECT_EQ(block_->Dialog(), nullptr);

  dialog = Show("limit");
  QTest::keyClick(dialog->PinField(), Qt::Key_Escape);
  EXPECT_EQ(block_->Dialog(), nullptr);

  dialog = Show("kill_switch");
  dialog->close();
  EXPECT_EQ(block_->Dialog(), nullptr);
  EXPECT_THAT(requests_, IsEmpty());
  EXPECT_THAT(GameActivations(), IsEmpty());
}

TEST_F(BlockWindowTest, ThemePalettes) {
  const struct {
    bool dark;
    QRgb background, field, accent, text, message, unlock_text;
  } cases[] = {
      {false, 0xF4F9F9, 0xFFFFFF, 0x0D646D, 0x16272B, 0x992622, 0xFFFFFF},
      {true, 0x182327, 0x253035, 0x91DEDF, 0xE8F3F4, 0xFFB4AA, 0x0D2D31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dark ? "dark" : "light");
    dark_ = c.dark;
    BlockDialog* dialog = Show("limit");
    const auto rgb = [](const QColor& colour) { return colour.rgb() & 0xFFFFFF; };
    EXPECT_EQ(dialog->Dark(), c.dark);
    EXPECT_EQ(rgb(dialog->palette().color(QPalette::Window)), c.background);
    EXPECT_EQ(rgb(dialog->PinField()->palette().color(QPalette::Base)), c.field);
    EXPECT_EQ(rgb(Child<QLabel>("title")->palette().color(QPalette::WindowText)), c.accent);
    EXPECT_EQ(rgb(Child<QLabel>("reason")->palette().color(QPalette::WindowText)), c.text);
    EXPECT_EQ(rgb(Child<QLabel>("message")->palette().color(QPalette::WindowText)), c.message);
    // The unlock button is filled with the accent; Back sits on the background.
    const QImage unlock = dialog->UnlockButton()->grab().toImage();
    EXPECT_EQ(unlock.pixel(8, unlock.height() / 2) & 0xFFFFFF, c.accent);
    const QImage back = dialog->BackButton()->grab().toImage();
    EXPECT_EQ(back.pixel(8, back.height() / 2) & 0xFFFFFF, c.background);
    QTest::mouseClick(dialog->BackButton(), Qt::LeftButton);  // the next show makes a new dialog
  }
}

}  // namespace
}  // namespace orvanta::service
