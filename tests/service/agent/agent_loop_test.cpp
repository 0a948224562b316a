// The agent's loop driven with a fake desktop, a fake clock and a scripted service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/clock/fake_clock.h"
#include "platform/desktop_session/fake_desktop_session.h"
#include "service/agent/agent_location.h"
#include "service/agent/session_agent.h"

namespace orvanta::service {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr platform::WindowHandle kGame = 0x400001;
constexpr platform::WindowHandle kEditor = 0x500001;
constexpr platform::WindowHandle kBlockScreen = 0x600001;
constexpr const char* kId = "0123456789abcdef0123456789abcdef";

struct ShownScreen {
  platform::WindowHandle covered;
  std::string program, description, reason;
};

class RecordingBlockScreen : public BlockScreen {
 public:
  void ShowBlockWindow(platform::WindowHandle covered, const std::string& program,
                       const std::string& description, const std::string& reason) override {
    shown.push_back({covered, program, description, reason});
  }
  void RecheckBlockedApp() override { ++rechecks; }
  std::vector<ShownScreen> shown;
  int rechecks = 0;
};

class AgentLoopTest : public ::testing::Test {
 protected:
  AgentLoopTest() {
    identities[kGame] = "game\tSpace Game\t";
    identities[kEditor] = "editor\t\torg.example.Editor";
    identities[kBlockScreen] = "orvanta_family_service\tOrvanta Nest\t";
    desktop.foreground = kGame;
  }

  SessionAgent MakeAgent() {
    return SessionAgent(AgentParts{
        .foreground = desktop,
        .idle = desktop,
        .session = desktop,
        .block = block,
        .clock = clock,
        .transact =
            [this](std::string_view request) {
              requests.emplace_back(request);
              std::string verb(request.substr(0, request.find_first_of("\t ")));
              return replies.count(verb) ? replies[verb] : std::string("ok");
            },
        .describe = [this](platform::WindowHandle window) { return identities[window]; },
        .launch_location =
            [this](const std::string& id) {
              launched.push_back(id);
              return launch ? launch(id) : launch_succeeds;
            },
        .service_missing = [this] { return service_missing; },
    });
  }

  std::vector<std::string> Take() { return std::exchange(requests, {}); }

  platform::FakeDesktop desktop;
  platform::FakeClock clock{10'000'000};
  RecordingBlockScreen block;
  std::map<platform::WindowHandle, std::string> identities;
  std::map<std::string, std::string> replies{{"check", "allow"}};
  std::vector<std::string> requests;
  std::vector<std::string> launched;
  bool launch_succeeds = true;
  std::function<bool(const std::string&)> launch;  // the real start instead of launch_succeeds
  bool service_missing = false;
};

struct HeartbeatCase {
  const char* name;
  platform::WindowHandle foreground;
  std::optional<std::uint64_t> idle_ms;
  bool active;
  const char* check_reply;
  std::vector<std::string> expected;  // the first pass's requests
};

TEST_F(AgentLoopTest, FirstPassChecksAndSendsTheRightHeartbeat) {
  const HeartbeatCase cases[] = {
      {"program in front is named",
       kGame,
       0,
       true,
       "allow",
       {"check\tgame", "app game\tSpace Game\t"}},
      {"package family travels",
       kEditor,
       1000,
       true,
       "allow",
       {"check\teditor", "app editor\t\torg.example.Editor"}},
      {"input just under five minutes ago",
       kGame,
       299999,
       true,
       "allow",
       {"check\tgame", "app game\tSpace Game\t"}},
      {"no input for five minutes", kGame, 300000, true, "allow", {"check\tgame", "idle"}},
      {"idle time unknown", kGame, std::nullopt, true, "allow", {"check\tgame", "idle"}},
      {"locked session: no check", kGame, 0, false, "allow", {"idle"}},
      {"blocking check", kGame, 0, true, "limit", {"check\tgame", "idle"}},
      {"unknown check word", kGame, 0, true, "database", {"check\tgame", "app game\tSpace Game\t"}},
      {"block screen in front: named, not checked",
       kBlockScreen,
       0,
       true,
       "allow",
       {"app orvanta_family_service\tOrvanta Nest\t"}},
      {"no foreground window", 0, 0, true, "allow", {"idle"}},
  };
  for (const HeartbeatCase& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.foreground = c.foreground;
    desktop.idle_ms = c.idle_ms;
    desktop.active_and_unlocked = c.active;
    replies["check"] = c.check_reply;
    SessionAgent agent = MakeAgent();
    EXPECT_EQ(agent.RunPass(), std::nullopt);
    EXPECT_EQ(Take(), c.expected);
  }
}

TEST_F(AgentLoopTest, ChecksOnForegroundChangeOrEvery750msAndBeatsEvery5s) {
  SessionAgent agent = MakeAgent();
  agent.RunPass();
  EXPECT_EQ(Take().size(), 2u);
  clock.Advance(150);
  agent.RunPass();
  EXPECT_THAT(Take(), IsEmpty());
  clock.Advance(600);  // 750 since the last evaluation
  agent.RunPass();
  EXPECT_THAT(Take(), ElementsAre("check\tgame"));
  clock.Advance(100);
  desktop.foreground = kEditor;
  agent.RunPass();
  EXPECT_THAT(Take(), ElementsAre("check\teditor"));
  clock.Advance(4150);  // 5000 since the first heartbeat
  agent.RunPass();
  EXPECT_THAT(Take(), ElementsAre("check\teditor", "app editor\t\torg.example.Editor"));
}

TEST_F(AgentLoopTest, BlockingWordShowsTheScreenAndSkipsTheRecheck) {
  for (const char* word :
       {"blocked", "limit", "schedule", "bedtime", "daily_limit", "kill_switch"}) {
    SCOPED_TRACE(word);
    replies["check"] = word;
    block = {};
    SessionAgent agent = MakeAgent();
    agent.RunPass();
    ASSERT_EQ(block.shown.size(), 1u);
    EXPECT_EQ(block.shown[0].covered, kGame);
    EXPECT_EQ(block.shown[0].program, "game");
    EXPECT_EQ(block.shown[0].description, "Space Game");
    EXPECT_EQ(block.shown[0].reason, word);
    EXPECT_EQ(block.rechecks, 0);
  }
}

TEST_F(AgentLoopTest, RechecksTheCoveredProgramOnlyInActiveUnblockedPasses) {
  SessionAgent agent = MakeAgent();
  agent.RunPass();
  EXPECT_EQ(block.rechecks, 1);
  EXPECT_THAT(block.shown, IsEmpty());
  desktop.active_and_unlocked = false;
  clock.Advance(750);
  agent.RunPass();
  EXPECT_EQ(block.rechecks, 1);
}

TEST_F(AgentLoopTest, HeartbeatRepliesAreObeyed) {
  struct Case {
    const char* name;
    const char* reply;
    bool active;
    bool launch_succeeds;
    int locks;
    std::vector<std::string> launched;
    std::vector<std::string> follow_up;  // requests after the heartbeat
  };
  const std::string id = kId;
  const Case cases[] = {
      {"lock in an active session", "lock", true, true, 1, {}, {}},
      {"lock in a locked session does nothing", "lock", false, true, 0, {}, {}},
      {"location starts the desktop program",
       "location\t0123456789abcdef0123456789abcdef",
       true,
       true,
       0,
       {id},
       {}},
      {"failed start answers for itself",
       "location\t0123456789abcdef0123456789abcdef",
       true,
       false,
       0,
       {id},
       {"location_result\t" + id + "\tlocation_unavailable"}},
      {"unknown word", "database", true, true, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.active_and_unlocked = c.active;
    desktop.locks = 0;
    launch_succeeds = c.launch_succeeds;
    launched.clear();
    replies["app"] = replies["idle"] = c.reply;
    SessionAgent agent = MakeAgent();
    EXPECT_EQ(agent.RunPass(), std::nullopt);
    std::vector<std::string> sent = Take();
    const auto heartbeat = std::find_if(sent.begin(), sent.end(), [](const std::string& r) {
      return r.starts_with("app ") || r == "idle";
    });
    ASSERT_NE(heartbeat, sent.end());
    EXPECT_EQ(std::vector<std::string>(heartbeat + 1, sent.end()), c.follow_up);
    EXPECT_EQ(desktop.locks, c.locks);
    EXPECT_EQ(launched, c.launched);
  }
}

TEST_F(AgentLoopTest, LocationWithABadIdIsReportedUnavailable) {
  launch = LaunchDesktopForLocation;
  replies["app"] = "location\t0123456789ABCDEF0123456789abcdef";
  MakeAgent().RunPass();
  EXPECT_EQ(requests.back(),
            "location_result\t0123456789ABCDEF0123456789abcdef\tlocation_unavailable");
}

TEST_F(AgentLoopTest, StopsWhenRefusedOrWhenTheServiceIsGone) {
  replies["app"] = "denied";
  EXPECT_EQ(MakeAgent().RunPass(), 0);

  replies["app"] = "";
  service_missing = true;
  EXPECT_EQ(MakeAgent().RunPass(), 0);

  // No reply from an installed service: go on, next heartbeat 5 s later.
  service_missing = false;
  SessionAgent agent = MakeAgent();
  EXPECT_EQ(agent.RunPass(), std::nullopt);
  Take();
  clock.Advance(4999);
  desktop.foreground = kEditor;
  agent.RunPass();
  EXPECT_THAT(Take(), ElementsAre("check\teditor"));
  clock.Advance(1);
  agent.RunPass();
  EXPECT_THAT(Take(), ElementsAre("check\teditor", "app editor\t\torg.example.Editor"));
}

TEST_F(AgentLoopTest, ACheckWithoutReplyKeepsTheLastBlockingAnswer) {
  struct Case {
    const char* name;
    const char* earlier;  // the answer before the service went quiet; nullptr: never judged
    const char* shown;    // the reason the quiet pass covers the game with; nullptr: not covered
    const char* heartbeat;
  };
  const Case cases[] = {
      {"blocked stays covered", "blocked", "blocked", "idle"},
      {"a kill switch stays covered with its own word", "kill_switch", "kill_switch", "idle"},
      {"allowed stays free", "allow", nullptr, "app game\tSpace Game\t"},
      {"a refusal is no block", "denied", nullptr, "app game\tSpace Game\t"},
      {"never judged is left alone", nullptr, nullptr, "app game\tSpace Game\t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    block = {};
    SessionAgent agent = MakeAgent();
    if (c.earlier != nullptr) {
      replies["check"] = c.earlier;
      agent.RunPass();
      clock.Advance(750);
    }
    block = {};
    Take();
    replies["check"] = "";
    clock.Advance(kAgentHeartbeatIntervalMs);
    agent.RunPass();
    EXPECT_EQ(Take(), (std::vector<std::string>{"check\tgame", c.heartbeat}));
    if (c.shown == nullptr) {
      EXPECT_THAT(block.shown, IsEmpty());
    } else {
      ASSERT_EQ(block.shown.size(), 1u);
      EXPECT_EQ(block.shown[0].reason, c.shown);
    }
  }
}

TEST_F(AgentLoopTest, AnAnswerReplacesTheKeptOneAndAMissedCheckIsAskedAgainSoon) {
  replies["check"] = "blocked";
  SessionAgent agent = MakeAgent();
  agent.RunPass();
  Take();
  replies["check"] = "";
  // Asked again after 100, 200 and 400 ms, then at the usual interval, covered all along.
  for (const std::uint64_t wait : {750u, 100u, 200u, 400u, 750u, 750u}) {
    clock.Advance(wait - 1);
    agent.RunPass();
    EXPECT_THAT(Take(), IsEmpty()) << "after " << wait - 1 << " ms";
    clock.Advance(1);
    agent.RunPass();
    EXPECT_THAT(Take(), ElementsAre("check\tgame")) << "after " << wait << " ms";
  }
  EXPECT_EQ(block.shown.size(), 7u);

  // The service answers again: its word counts, and a later silence keeps that one.
  replies["check"] = "allow";
  clock.Advance(750);
  agent.RunPass();
  replies["check"] = "";
  clock.Advance(750);
  agent.RunPass();
  EXPECT_EQ(block.shown.size(), 7u);
}

}  // namespace
}  // namespace orvanta::service
