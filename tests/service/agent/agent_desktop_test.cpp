// The agent against a real X server (Xvfb): the desktop layer, and the whole agent covering a
// stand-in game with the block screen while a scripted service answers on a real socket.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/clock/fake_clock.h"
#include "platform/desktop_session/fake_desktop_session.h"
#include "platform/desktop_session/session_lock.h"
#include "platform/desktop_session/x11_desktop.h"
#include "platform/ipc/event.h"
#include "platform/ipc/message_socket.h"
#include "service/agent/agent_location.h"
#include "service/agent/block_screen/agent_timer.h"
#include "service/agent/block_screen/block_window.h"
#include "service/agent/block_screen/session_agent_mode.h"
#include "service/agent/foreground_app.h"
#include "service/client/pipe_client.h"
#include "tests/service/agent/window_manager_stand_in.h"
#include "tests/support/common/scratch_folder.h"
#include "tests/support/common/time_factor.h"
#include "tests/support/common/xvfb_display.h"

namespace orvanta::service {
namespace {

constexpr const char* kPipeName = "OrvantaFamily.agenttest";
// Has to equal the file name of ORVANTA_STAND_IN_GAME, since that is what the agent sends in its
// checks.
constexpr const char* kGameProgram = "agent_stand_in_game";

// A service stand-in on the real socket: answers "check" for the game with a word the test
// sets, every other check with "allow", and heartbeats with a word the test sets. While quiet it
// reads every request and closes the connection without a reply.
class ScriptedService {
 public:
  ScriptedService() : server_(platform::MessageServer::Create(kPipeName)) {
    // Started in the body, when the members declared below thread_, such as the mutex and the
    // words, already exist.
    if (server_) thread_ = std::thread([this] { Serve(); });
  }
  ~ScriptedService() {
    // The event has to be set before the join: Serve waits for clients without a time limit and
    // would otherwise never return.
    stop_.Set();
    if (thread_.joinable()) thread_.join();
  }
  bool Running() const { return server_ != nullptr; }
  // The setters run on the test's thread while Serve reads the same fields on its own, hence the
  // lock. A new word counts from the next request on.
  void SetGameWord(std::string word) {
    std::lock_guard lock(mutex_);
    game_word_ = std::move(word);
  }
  void SetHeartbeatWord(std::string word) {
    std::lock_guard lock(mutex_);
    heartbeat_word_ = std::move(word);
  }
  void SetQuiet(bool quiet) {
    std::lock_guard lock(mutex_);
    quiet_ = quiet;
  }
  void SetCheckWord(const std::string& program, std::string word) {
    std::lock_guard lock(mutex_);
    check_words_[program] = std::move(word);
  }
  // Returns a copy, so callers can search it without the lock while Serve goes on adding.
  std::vector<std::string> Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  bool Received(const std::string& request) {
    std::vector<std::string> all = Requests();
    return std::find(all.begin(), all.end(), request) != all.end();
  }

 private:
  // Handles one connection at a time and one request on each; the connection closes when the loop
  // turn ends. WaitForClient returns null once stop_ is set, and that ends the loop.
  void Serve() {
    while (auto connection = server_->WaitForClient(stop_)) {
      std::string request;
      if (connection->Read(request, 2048, 2000, &stop_) != platform::ReadOutcome::kMessage)
        continue;
      std::string reply;
      {
        std::lock_guard lock(mutex_);
        // Recorded before the quiet test, so that checks left without an answer during an outage
        // can still be counted.
        requests_.push_back(request);
        // Leaving the turn here releases the lock and closes the connection, so the client meets
        // the end of the connection and not a long silence.
        if (quiet_) continue;
        // The prefix "check\t" is 6 characters long, so "check\tagent_stand_in_game" gives
        // "agent_stand_in_game". Other requests, such as "idle", give an empty name and fall
        // through to the heartbeat word.
        const std::string program = request.starts_with("check\t") ? request.substr(6) : "";
        if (program == kGameProgram)
          reply = game_word_;
        else if (check_words_.contains(program))
          reply = check_words_[program];
        else if (!program.empty())
          reply = "allow";
        else
          reply = heartbeat_word_;
      }
      // Written after the lock is released, so a slow client can't hold up a setter in the test.
      connection->Write(reply, 2000, &stop_);
    }
  }

  std::unique_ptr<platform::MessageServer> server_;
  platform::Event stop_;
  std::thread thread_;
  std::mutex mutex_;
  std::string game_word_ = "blocked";
  std::string heartbeat_word_ = "ok";
  std::map<std::string, std::string> check_words_;
  bool quiet_ = false;
  std::vector<std::string> requests_;
};

std::string Transact(std::string_view request) {
  return TransactPipe(kPipeName, request, false, orvanta::testing::PinReplyWait());
}

// The whole agent on a display against the scripted service, its passes timed by a fake clock.
struct AgentOnDisplay {
  // Takes the real desktop for windows and input, but a fake session and a fake clock, so the
  // tests decide when the next check or heartbeat is due.
  explicit AgentOnDisplay(platform::X11Desktop& desktop)
      : block(Transact, desktop, desktop, [] { return false; }),
        agent(AgentParts{
            .foreground = desktop,
            .idle = session,
            .session = session,
            .block = block,
            .clock = clock,
            .transact = Transact,
            .describe =
                [&desktop](platform::WindowHandle window) {
                  return DescribeForegroundApp(desktop, window);
                },
            .launch_location = LaunchDesktopForLocation,
            .service_missing = [] { return false; },
        }),
        timer(agent) {
    timer.Start();
  }

  platform::FakeDesktop session;  // the login session: active and unlocked
  // The order of these members matters: the agent is built from session, clock and block, and the
  // timer from the agent. Destruction runs backwards, so the timer goes first, while all it drives
  // still exists.
  platform::FakeClock clock;
  BlockWindow block;
  SessionAgent agent;
  AgentTimer timer;
};

class AgentDesktopTest : public ::testing::Test {
 protected:
  // One X server, window manager and QApplication serve the whole suite. The environment is set
  // before QApplication is built, because Qt chooses its platform and display at that moment.
  static void SetUpTestSuite() {
    xvfb_ = new testing::XvfbDisplay();
    // Leaves wm_ and app_ null; SetUp then skips the tests before touching them.
    if (!xvfb_->Running()) return;
    setenv("DISPLAY", xvfb_->Name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    wm_ = new testing::WindowManagerStandIn(xvfb_->Name().c_str());
    // QApplication keeps using argc and argv after its constructor returns, so they are static and
    // outlive this function.
    static int argc = 1;
    static char name[] = "agent_desktop_test";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
  }
  // Deletes in the reverse order, so that Qt and the window manager leave the display before the X
  // server ends. After an early return above, deleting the null pointers does nothing.
  static void TearDownTestSuite() {
    delete app_;
    delete wm_;
    delete xvfb_;
  }

  void SetUp() override {
    if (!xvfb_->Running()) GTEST_SKIP() << "Xvfb could not be started";
    ASSERT_TRUE(wm_->Running());
    setenv("ORVANTA_PIPE_DIR", folder_.Path().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder_.Path().c_str(), 1);
    setenv("XDG_DATA_HOME", folder_.File("data").c_str(), 1);
    // Names a folder that isn't created here, so that desktop entries installed on the machine
    // can't take part in the lookup.
    setenv("XDG_DATA_DIRS", folder_.File("none").c_str(), 1);
    std::filesystem::create_directories(folder_.File("data/applications"));
    std::ofstream(folder_.File("data/applications/stand-in-game.desktop"))
        << "[Desktop Entry]\nType=Application\nName=Stand-in Game\nExec=" << ORVANTA_STAND_IN_GAME
        << "\n";
    desktop_ = platform::X11Desktop::Open();
    ASSERT_NE(desktop_, nullptr);
  }
  // Each child is also waited for after the kill, so none stays behind as a zombie.
  void TearDown() override {
    for (const pid_t pid : program_pids_) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }

  // Starts the stand-in game and waits until its window is the active one.
  platform::WindowHandle StartGame() { return StartProgram(ORVANTA_STAND_IN_GAME); }
  // The stand-in game from another file, so it is a program of that name.
  platform::WindowHandle StartProgram(const std::string& path) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Noted before the wait below, so TearDown ends the program even if its window never appears.
    program_pids_.push_back(pid);
    platform::WindowHandle window = 0;
    // Comparing the pid keeps another program's window, such as a block screen or an earlier game,
    // from passing as the new one. The wait also keeps Qt's event loop running.
    const bool in_front = QTest::qWaitFor(
        [&] {
          window = desktop_->ForegroundWindow();
          return window != 0 && desktop_->ProcessOfWindow(window) == pid;
        },
        5000);
    // After a timeout the variable may hold some other program's window, so 0 is returned in its
    // place.
    return in_front ? window : 0;
  }

  // Asks the X server over a connection of its own. Viewable means that the window and all its
  // ancestors are mapped; a window that no longer exists gives no reply and counts as not mapped.
  bool Mapped(platform::WindowHandle window) {
    xcb_connection_t* c = xcb_connect(xvfb_->Name().c_str(), nullptr);
    auto* reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    bool mapped = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    xcb_disconnect(c);
    return mapped;
  }

  static testing::XvfbDisplay* xvfb_;
  static testing::WindowManagerStandIn* wm_;
  static QApplication* app_;
  testing::ScratchFolder folder_;
  std::unique_ptr<platform::X11Desktop> desktop_;
  std::vector<pid_t> program_pids_;
};
testing::XvfbDisplay* AgentDesktopTest::xvfb_ = nullptr;
testing::WindowManagerStandIn* AgentDesktopTest::wm_ = nullptr;
QApplication* AgentDesktopTest::app_ = nullptr;

TEST_F(AgentDesktopTest, ForegroundWindowItsProcessAndIdleTime) {
  const platform::WindowHandle game = StartGame();
  ASSERT_NE(game, 0u);
  // The X server's word, not the window's false _NET_WM_PID.
  EXPECT_EQ(desktop_->ProcessOfWindow(game), program_pids_.front());
  // The fields are separated by tabs: program, shown name, and a last one that is empty here.
  EXPECT_EQ(DescribeForegroundApp(*desktop_, game),
            std::string(kGameProgram) + "\tStand-in Game\t");
  EXPECT_TRUE(desktop_->IdleMilliseconds().has_value());

  desktop_->Minimise(game);
  // Being unmapped isn't enough: with the game minimised, no window at all may count as the
  // foreground one.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return !Mapped(game) && desktop_->ForegroundWindow() == 0; }, 5000));
  desktop_->Activate(game);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return Mapped(game) && desktop_->ForegroundWindow() == game; }, 5000));
}

TEST_F(AgentDesktopTest, CoversTheBlockedGameAndUncoversItOnceAllowed) {
  ScriptedService service;
  ASSERT_TRUE(service.Running());
  const platform::WindowHandle game = StartGame();
  ASSERT_NE(game, 0u);

  AgentOnDisplay running(*desktop_);
  BlockWindow& block = running.block;
  platform::FakeClock& clock = running.clock;
  AgentTimer& timer = running.timer;

  // No Advance is needed up to here, so the first check is due as soon as the agent starts.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return block.Dialog() != nullptr && block.Dialog()->isVisible(); }, 10000));
  EXPECT_TRUE(service.Received(std::string("check\t") + kGameProgram));
  EXPECT_TRUE(service.Received(std::string("idle"))) << "the blocking pass's heartbeat";
  BlockDialog* dialog = block.Dialog();
  // Labels are found by object name, so renaming "title" or "reason" in the dialog breaks this
  // test.
  EXPECT_EQ(dialog->findChild<QLabel*>("title")->text(), "Stand-in Game is blocked");
  EXPECT_EQ(dialog->findChild<QLabel*>("reason")->text(), "A parent blocked this app.");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Mapped(game); }, 5000)) << "the game is minimised";

  // Set before the clock moves, so that the next check already gets the new word.
  service.SetGameWord("allow");
  clock.Advance(750);  // the next check
  // The block drops its dialog here, so the pointer taken above must not be used from now on.
  EXPECT_TRUE(QTest::qWaitFor([&] { return block.Dialog() == nullptr; }, 10000));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return Mapped(game) && desktop_->ForegroundWindow() == game; }, 5000))
      << "the game is restored and in front";

  // A refused heartbeat ends the agent with 0.
  service.SetHeartbeatWord("denied");
  clock.Advance(5000);  // the next heartbeat
  // ExitCode stays empty while the agent runs, so having a value is the sign that it ended.
  EXPECT_TRUE(QTest::qWaitFor([&] { return timer.ExitCode().has_value(); }, 10000));
  EXPECT_EQ(timer.ExitCode(), 0);
}

TEST_F(AgentDesktopTest, AServiceThatStopsAnsweringLeavesTheBlockedGameCovered) {
  ScriptedService service;
  ASSERT_TRUE(service.Running());
  const platform::WindowHandle game = StartGame();
  ASSERT_NE(game, 0u);
  AgentOnDisplay running(*desktop_);
  // The game has to be judged while the service still answers; the outage below relies on that
  // verdict.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return running.block.Dialog() != nullptr && !Mapped(game); }, 10000));

  const std::string newcomer_path = folder_.File("stand_in_newcomer");
  std::filesystem::copy_file(ORVANTA_STAND_IN_GAME, newcomer_path);
  // Set now but not sent while the service is quiet, so the newcomer can be covered only after the
  // outage.
  service.SetCheckWord("stand_in_newcomer", "blocked");
  const auto checks_of = [&](const std::string& program) {
    const std::vector<std::string> all = service.Requests();
    return std::count(all.begin(), all.end(), "check\t" + program);
  };

  service.SetQuiet(true);
  // Real time, unlike the agent's fake clock: the outage lasts at least these 5 seconds however
  // far the clock is advanced.
  const auto outage_end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The child brings the game back while no check is answered: it is covered again.
  const auto game_checks = checks_of(kGameProgram);
  desktop_->Activate(game);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // Nothing else moves the fake clock, so each poll advances it by 100 ms until a check
        // falls due.
        running.clock.Advance(100);
        return checks_of(kGameProgram) > game_checks && !Mapped(game) &&
               running.block.Dialog() != nullptr && running.block.Dialog()->isVisible();
      },
      5000))
      << "the game is covered again without an answer";

  // A program first seen now was never judged: it is left alone, asked again and again.
  const platform::WindowHandle newcomer = StartProgram(newcomer_path);
  ASSERT_NE(newcomer, 0u);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        running.clock.Advance(100);
        // Three requests show that an unanswered check is repeated and not given up after the
        // first.
        return checks_of("stand_in_newcomer") >= 3;
      },
      5000));
  while (std::chrono::steady_clock::now() < outage_end) {
    // Each turn gives the agent 250 ms of its own time, then lets the event loop run for 50 real
    // ms, so its passes happen before the windows are looked at.
    running.clock.Advance(250);
    QTest::qWait(50);
    ASSERT_FALSE(Mapped(game)) << "the blocked game stays covered";
    ASSERT_TRUE(Mapped(newcomer) && desktop_->ForegroundWindow() == newcomer)
        << "the program never judged stays in front";
  }

  // Answers again: the newcomer's own answer covers it.
  service.SetQuiet(false);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        running.clock.Advance(250);
        return !Mapped(newcomer) && running.block.Dialog() != nullptr &&
               running.block.Dialog()->isVisible();
      },
      10000));
  // Covering the newcomer must not uncover the game, whose word is still "blocked".
  EXPECT_FALSE(Mapped(game));
}

TEST_F(AgentDesktopTest, SecondAgentInTheSessionEndsAtOnce) {
  ScriptedService service;
  ASSERT_TRUE(service.Running());
  std::optional<platform::SessionLock> first;
  // Has to be the lock name the agent itself takes. With another name RunSessionAgent would find
  // the session free and carry on.
  ASSERT_EQ(platform::SessionLock::Acquire("OrvantaFamilySession", first),
            platform::SessionLock::Outcome::kAcquired);
  EXPECT_EQ(RunSessionAgent(kPipeName), 0);
  // An empty list shows that the second agent gave up before sending even one check or heartbeat.
  EXPECT_TRUE(service.Requests().empty());
}

}  // namespace
}  // namespace orvanta::service
