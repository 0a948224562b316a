// A parent unlocks a blocked program from the block screen through the real request server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/desktop_session/fake_desktop_session.h"
#include "platform/identity/identity.h"
#include "platform/ipc/event.h"
#include "platform/ipc/message_socket.h"
#include "service/agent/block_screen/block_window.h"
#include "service/client/pipe_client.h"
#include "service/rules/parent_pin_store.h"
#include "service/rules/rule_saves.h"
#include "service/rules/rules_database.h"
#include "service/server/pipe_server.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/time_factor.h"
#include "tests/support/service/request_server_thread.h"

namespace orvanta::service {
namespace {

constexpr const char* kPipeName = "OrvantaFamily.blocktest";
constexpr platform::WindowHandle kGame = 0x400001;

class BlockUnlockServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QApplication::instance() == nullptr) {
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      static int argc = 1;
      static char name[] = "block_unlock_service_test";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }

  void SetUp() override {
    ASSERT_EQ(::setenv("ORVANTA_PIPE_DIR", folder_.Path().c_str(), 1), 0);
    const std::string database = folder_.File("rules.sqlite3");
    {
      DatabaseHandle db = OpenDatabase(database);
      ASSERT_TRUE(db);
      ASSERT_TRUE(SaveAppRule(db.get(), "game", -1));
      ParentPinStore pins(database);
      ASSERT_TRUE(pins.SavePin("246810", false));
    }
    server_.emplace(platform::CurrentUserSid(), database, kPipeName);
    ASSERT_TRUE(server_->SocketExists());
  }
  void TearDown() override { EXPECT_TRUE(server_->Stop()); }

  testing::ScratchFolder folder_;
  std::optional<testing::RequestServerThread> server_;
};

TEST_F(BlockUnlockServiceTest, RightPinUnlocksTheProgram) {
  const auto transact = [](std::string_view request) {
    return TransactPipe(kPipeName, request, false, orvanta::testing::PinReplyWait());
  };
  ASSERT_EQ(transact("check\tgame"), "blocked");

  platform::FakeDesktop desktop;
  desktop.foreground = kGame;
  desktop.owners[kGame] = 4242;
  BlockWindow block(transact, desktop, desktop, [] { return false; });
  block.ShowBlockWindow(kGame, "game", "Space Game", "blocked");
  BlockDialog* dialog = block.Dialog();
  ASSERT_NE(dialog, nullptr);

  QTest::keyClicks(dialog->PinField(), "135790");
  QTest::mouseClick(dialog->UnlockButton(), Qt::LeftButton);
  ASSERT_EQ(block.Dialog(), dialog);
  EXPECT_EQ(dialog->findChild<QLabel*>("message")->text(), "Incorrect Parent PIN.");

  QTest::keyClicks(dialog->PinField(), "246810");
  QTest::mouseClick(dialog->UnlockButton(), Qt::LeftButton);
  EXPECT_EQ(block.Dialog(), nullptr);
  EXPECT_EQ(desktop.activated.back(), kGame);
  EXPECT_EQ(transact("check\tgame"), "allow");
}

}  // namespace
}  // namespace orvanta::service
