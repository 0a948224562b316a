// Each command's message fields and confirmation texts, the location request, the Parent PIN
// change, app names the PC cannot take and the activity report.
#include <QLoggingCategory>

#include "app/family/remote/pc/windows_app_title.h"
#include "tests/app/remote_pc/remote_pc_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Json;
using State = app::WindowsRemoteControlViewState;
using Answer = ScriptedRelayPort::Answer;

// Has a limit and five triggers set, so dialogs opened for it show values of its own.
const Json kGame = {{"name", "game.exe"}, {"displayName", "Game"},   {"canRestrict", true},
                    {"ruleMinutes", 45},  {"killSwitchTriggers", 5}, {"killSwitchLockedUntil", 0}};
// Carries no rule, hours or display name, which makes the view fall back to its defaults.
const Json kFresh = {{"name", "paint.exe"}, {"canRestrict", true}};
// Can be restricted, yet the view offers no kill switch when a limit is set for it.
const Json kCompanion = {{"name", "phoneexperiencehost.exe"}, {"canRestrict", true}};
const Json kStatus = {{"totalSeconds", 3600}, {"apps", Json::array({kGame, kFresh, kCompanion})}};

// One row of the command table: the answers prepared beforehand, the call made on the view state,
// and what must go out and be shown. A null script leaves the dialogs without an answer and the
// relay with its defaults.
struct CommandCase {
  const char* name;
  std::function<void(ScriptedPcDialogs&, ScriptedRelayPort&)> script;
  std::function<QCoro::Task<>(State&)> action;
  const char* command;  // "" when nothing may be sent
  Json extra;
  QStringList snacks;
  QStringList dialogs;  // the kinds opened, in order
};

std::optional<app::AllowedHours> hours(bool on, int start, int end) {
  return app::AllowedHours{on, start, end};
}

class RemotePcCommandTest : public RemotePcStateTest {
 protected:
  // Runs one row against a freshly shown state, then compares the dialogs, the messages to the
  // user and the first relayed command.
  void check(const CommandCase& c) {
    SCOPED_TRACE(c.name);
    auto& state = shownWith(kStatus);
    // Replaced after the state is shown, so any calls recorded until then are gone and first()
    // below is the command under test.
    relay_ = ScriptedRelayPort();
    // A command that succeeds is followed by a status request, which needs an answer too.
    relay_.setDefault("status", Answer::of(kStatus));
    dialogs_ = ScriptedPcDialogs();
    snacks_.clear();
    if (c.script) c.script(dialogs_, relay_);
    run(c.action(state));
    EXPECT_EQ(dialogs_.kinds(), c.dialogs);
    EXPECT_EQ(snacks_, c.snacks);
    // Holds for each way out: sent, refused by the PC, refused before sending, or dialog closed. A
    // flag left set would fail the row.
    EXPECT_FALSE(state.busy());
    if (*c.command == '\0') {
      // The streamed text is evaluated only when the expectation fails, and then there is a first
      // call to name.
      EXPECT_TRUE(relay_.calls().isEmpty()) << relay_.calls().first().command.toStdString();
      return;
    }
    // Guards the first() calls below. A failure leaves this row only, and the loop over the table
    // goes on.
    ASSERT_FALSE(relay_.calls().isEmpty());
    EXPECT_EQ(relay_.calls().first().command, c.command);
    // Compared as text because JSON equality takes 90 and 90.0 as the same, while the dumps
    // differ.
    EXPECT_EQ(relay_.calls().first().extra.dump(), c.extra.dump());
    EXPECT_EQ(relay_.calls().first().device.deviceId, "PC-1");
  }
};

const Answer kOk = Answer::of({{"ok", true}});
// A reply that arrives but says no. Answer::failure is a different path: its code is passed on to
// the user, as in "Failed: Bad state: collector_offline".
const Answer kNotOk = Answer::of({{"ok", false}});

TEST_F(RemotePcCommandTest, RuleHoursAndKillSwitchCommands) {
  // An app's kill switch counts as set when the reply has ok as the boolean true and doesn't name
  // another type or command. The rows ending in "no confirmation" break one of these conditions at
  // a time, and all give this text.
  const char* const kNotConfirmed =
      "Failed: Bad state: The Windows child did not confirm the update.";
  const CommandCase cases[] = {
      {"lock with any reply",
       nullptr,
       [](State& s) { return s.sendAction("lock"); },
       "lock",
       Json::object(),
       {},
       {}},
      {"lock refused",
       [](auto&, auto& r) { r.queue("lock", Answer::failure("collector_offline")); },
       [](State& s) { return s.sendAction("lock"); },
       "lock",
       Json::object(),
       {"Failed: Bad state: collector_offline"},
       {}},
      {"limit with a kill switch",
       [](auto& d, auto&) {
         // The chooser follows the rule dialog for limits such as 90 and 1439, but not for 0
         // (allow), -1 (block) or 1440 (24 hours). With no chooser answer prepared, as in the next
         // row, the rule is still sent, just without killSwitchApps.
         d.rules.push_back(90);
         // The choice's app names go into set_rule; its number, 4, is not part of the expected
         // message.
         d.ruleKillSwitches.push_back(app::RuleKillSwitchChoice{{"game.exe"}, 4});
       },
       [](State& s) { return s.editAppRule(kGame); },
       "set_rule",
       {{"app", "game.exe"}, {"minutes", 90}, {"killSwitchApps", {"game.exe"}}},
       {},
       {"rule", "ruleKillSwitch"}},
      {"save rule only",
       [](auto& d, auto&) { d.rules.push_back(1439); },
       [](State& s) { return s.editAppRule(kGame); },
       "set_rule",
       {{"app", "game.exe"}, {"minutes", 1439}},
       {},
       {"rule", "ruleKillSwitch"}},
      {"allow",
       [](auto& d, auto&) { d.rules.push_back(0); },
       [](State& s) { return s.editAppRule(kGame); },
       "set_rule",
       {{"app", "game.exe"}, {"minutes", 0}},
       {},
       {"rule"}},
      {"block",
       [](auto& d, auto&) { d.rules.push_back(-1); },
       [](State& s) { return s.editAppRule(kGame); },
       "set_rule",
       {{"app", "game.exe"}, {"minutes", -1}},
       {},
       {"rule"}},
      {"24 hours offers no kill switch",
       [](auto& d, auto&) { d.rules.push_back(1440); },
       [](State& s) { return s.editAppRule(kGame); },
       "set_rule",
       {{"app", "game.exe"}, {"minutes", 1440}},
       {},
       {"rule"}},
      {"an app without kill switches gets no chooser",
       [](auto& d, auto&) { d.rules.push_back(60); },
       [](State& s) { return s.editAppRule(kCompanion); },
       "set_rule",
       {{"app", "phoneexperiencehost.exe"}, {"minutes", 60}},
       {},
       {"rule"}},
      {"rule dialog closed",
       nullptr,
       [](State& s) { return s.editAppRule(kGame); },
       "",
       {},
       {},
       {"rule"}},
      {"hours removed",
       [](auto& d, auto&) { d.hours.push_back(hours(false, 540, 1320)); },
       [](State& s) { return s.editAppSchedule(kFresh); },
       "set_schedule",
       {{"app", "paint.exe"}, {"startMinute", -1}, {"endMinute", -1}},
       {},
       {"hours"}},
      {"overnight hours with a kill switch",
       [](auto& d, auto&) {
         // Minutes from midnight: 1320 is 22:00 and 360 is 6:00. A start after the end means hours
         // that run past midnight and is accepted; equal values are refused before anything is
         // sent. Hours switched off, as in the row above, go out as -1 and -1 whatever times the
         // dialog held.
         d.hours.push_back(hours(true, 1320, 360));
         d.ruleKillSwitches.push_back(app::RuleKillSwitchChoice{{"paint.exe"}, 1});
       },
       [](State& s) { return s.editAppSchedule(kFresh); },
       "set_schedule",
       {{"app", "paint.exe"},
        {"startMinute", 1320},
        {"endMinute", 360},
        {"killSwitchApps", {"paint.exe"}}},
       {},
       {"hours", "ruleKillSwitch"}},
      {"equal hours are refused",
       [](auto& d, auto&) { d.hours.push_back(hours(true, 600, 600)); },
       [](State& s) { return s.editAppSchedule(kFresh); },
       "",
       {},
       {"Choose different start and end times."},
       {"hours"}},
      {"lock until midnight",
       [](auto& d, auto& r) {
         // The flag becomes activateNow and the number becomes triggers. The flag also picks the
         // message shown afterwards: locked until midnight here, triggers saved in the next row.
         d.appKillSwitches.push_back(app::AppKillSwitchChoice{true, 5});
         r.queue("set_app_kill_switch", kOk);
       },
       [](State& s) { return s.editWindowsKillSwitch(kGame); },
       "set_app_kill_switch",
       {{"app", "game.exe"}, {"triggers", 5}, {"activateNow", true}},
       {"App locked until midnight on Desk PC-1."},
       {"appKillSwitch"}},
      {"triggers saved",
       [](auto& d, auto& r) {
         d.appKillSwitches.push_back(app::AppKillSwitchChoice{false, 10});
         r.queue("set_app_kill_switch", kOk);
       },
       [](State& s) { return s.editWindowsKillSwitch(kGame); },
       "set_app_kill_switch",
       {{"app", "game.exe"}, {"triggers", 10}, {"activateNow", false}},
       {"Kill switch triggers saved on Desk PC-1."},
       {"appKillSwitch"}},
      {"ok false is no confirmation",
       [](auto& d, auto& r) {
         // The command has gone out by the time the answer is judged, so the row still expects it
         // in the relay's calls.
         d.appKillSwitches.push_back(app::AppKillSwitchChoice{false, 1});
         r.queue("set_app_kill_switch", kNotOk);
       },
       [](State& s) { return s.editWindowsKillSwitch(kGame); },
       "set_app_kill_switch",
       {{"app", "game.exe"}, {"triggers", 1}, {"activateNow", false}},
       {kNotConfirmed},
       {"appKillSwitch"}},
      {"a reply without ok is no confirmation",
       [](auto& d, auto& r) {
         // A reply that merely lacks ok must not pass as success: the member has to be there and
         // be true.
         d.appKillSwitches.push_back(app::AppKillSwitchChoice{false, 1});
         r.queue("set_app_kill_switch", Answer::of({{"queued", true}}));
       },
       [](State& s) { return s.editWindowsKillSwitch(kGame); },
       "set_app_kill_switch",
       {{"app", "game.exe"}, {"triggers", 1}, {"activateNow", false}},
       {kNotConfirmed},
       {"appKillSwitch"}},
      {"a frame of another kind is no confirmation",
       [](auto& d, auto& r) {
         // ok is true here, so the type alone makes the reply unusable.
         d.appKillSwitches.push_back(app::AppKillSwitchChoice{false, 1});
         r.queue("set_app_kill_switch", Answer::of({{"type", "status"}, {"ok", true}}));
       },
       [](State& s) { return s.editWindowsKillSwitch(kGame); },
       "set_app_kill_switch",
       {{"app", "game.exe"}, {"triggers", 1}, {"activateNow", false}},
       {kNotConfirmed},
       {"appKillSwitch"}},
      {"the answer to another command is no confirmation",
       [](auto& d, auto& r) {
         // A reply that names its command must name this one; the kOk rows show that leaving the
         // name out is accepted.
         d.appKillSwitches.push_back(app::AppKillSwitchChoice{false, 1});
         r.queue("set_app_kill_switch", Answer::of({{"ok", true}, {"command", "lock"}}));
       },
       [](State& s) { return s.editWindowsKillSwitch(kGame); },
       "set_app_kill_switch",
       {{"app", "game.exe"}, {"triggers", 1}, {"activateNow", false}},
       {kNotConfirmed},
       {"appKillSwitch"}},
      {"ok as text is no confirmation",
       [](auto& d, auto& r) {
         // The text "true" is not the boolean, so nothing is converted on the way.
         d.appKillSwitches.push_back(app::AppKillSwitchChoice{false, 1});
         r.queue("set_app_kill_switch", Answer::of({{"ok", "true"}}));
       },
       [](State& s) { return s.editWindowsKillSwitch(kGame); },
       "set_app_kill_switch",
       {{"app", "game.exe"}, {"triggers", 1}, {"activateNow", false}},
       {kNotConfirmed},
       {"appKillSwitch"}},
      {"kill switch refused",
       [](auto& d, auto& r) {
         // The PC's own code reaches the user here, in place of the general text for a missing
         // confirmation.
         d.appKillSwitches.push_back(app::AppKillSwitchChoice{false, 1});
         r.queue("set_app_kill_switch", Answer::failure("invalid"));
       },
       [](State& s) { return s.editWindowsKillSwitch(kGame); },
       "set_app_kill_switch",
       {{"app", "game.exe"}, {"triggers", 1}, {"activateNow", false}},
       {"Failed: Bad state: invalid"},
       {"appKillSwitch"}},
  };
  for (const auto& c : cases) check(c);
}

// No answers are prepared, so each dialog closes without a result and the test can look at the
// values it was opened with.
TEST_F(RemotePcCommandTest, DialogsOpenWithTheAppsValues) {
  auto& state = shownWith(kStatus);
  run(state.editAppRule(kFresh));
  run(state.editAppRule(kGame));
  run(state.editAppSchedule(kFresh));
  run(state.editAppSchedule(Json{{"name", "x.exe"},
                                 {"canRestrict", true},
                                 {"scheduleStartMinute", 480},
                                 {"scheduleEndMinute", 1080}}));
  run(state.editWindowsKillSwitch(kGame));
  const auto& opened = dialogs_.opened();
  // Stops here if a dialog is missing, since the indexes below would run past the end.
  ASSERT_EQ(opened.size(), 5);
  // paint.exe has no display name and no rule, so its file name and 0 stand in. The game shows its
  // own "Game" and 45.
  EXPECT_EQ(opened[0].title, "paint.exe");
  EXPECT_EQ(opened[0].shown, 0);
  EXPECT_EQ(opened[1].title, "Game");
  EXPECT_EQ(opened[1].shown, 45);
  // Without stored hours the dialog starts switched off at 9:00 to 22:00. Stored ones, 480 and
  // 1080 in the next line, open it switched on.
  EXPECT_EQ(opened[2].shown, Json({false, 540, 1320}));
  EXPECT_EQ(opened[3].shown, Json({true, 480, 1080}));
  // The PC's name, the end of the lock (0 for none) and the stored number of triggers.
  EXPECT_EQ(opened[4].shown, Json({"Desk PC-1", 0, 5}));
}

TEST_F(RemotePcCommandTest, AppsThatAllowNoRulesOpenNothing) {
  auto& state = shownWith(kStatus);
  // canRestrict is true here, so it is the app's name that rules it out; the second app is ruled
  // out by the flag.
  const Json locked = {{"name", "WhatsApp.exe"}, {"canRestrict", true}};
  const Json fixed = {{"name", "svc.exe"}, {"canRestrict", false}};
  for (const Json& app : {locked, fixed}) {
    run(state.editAppRule(app));
    run(state.editAppSchedule(app));
    run(state.editWindowsKillSwitch(app));
  }
  EXPECT_TRUE(dialogs_.opened().isEmpty());
}

TEST_F(RemotePcCommandTest, AppNamesThePcCannotTakeAreNeverSent) {
  // Comes to the limit plus 3 bytes: limit - 3 letters, two bytes for é in UTF-8 and four for
  // ".exe".
  const QString tooLong = QString(app::kRelayedAppNameBytes - 3, QLatin1Char('a')) + "é.exe";
  // The third name holds a null character, so its length of 8 is passed along; without it the
  // conversion would stop after "nul".
  for (const QString& name : {QStringLiteral("bad\tname.exe"), QStringLiteral("two\nlines.exe"),
                              QString::fromUtf8("nul\0.exe", 8), tooLong}) {
    SCOPED_TRACE(name.toStdString());
    const Json bad = {{"name", app::toUtf8(name)}, {"canRestrict", true}};
    // The good app next to the bad one gives the daily limit's chooser something to offer further
    // down.
    auto& state = shownWith({{"apps", Json::array({bad, kFresh})}});
    relay_ = ScriptedRelayPort();
    dialogs_ = ScriptedPcDialogs();
    // Answers are ready for all three dialogs, so a check made too late would show up as an opened
    // dialog or a sent command. The kinds list has refusals alone, which means the name is checked
    // before a dialog opens.
    dialogs_.rules.push_back(60);
    dialogs_.hours.push_back(hours(true, 60, 120));
    dialogs_.appKillSwitches.push_back(app::AppKillSwitchChoice{true, 0});
    run(state.editAppRule(bad));
    run(state.editAppSchedule(bad));
    run(state.editWindowsKillSwitch(bad));
    EXPECT_EQ(dialogs_.kinds(), QStringList({"refusal", "refusal", "refusal"}));
    EXPECT_TRUE(relay_.calls().isEmpty());
    // Nor is it offered among the apps to lock with the daily limit.
    dialogs_.dailyLimits.push_back(120);
    run(state.setDailyLimit());
    // Must be the chooser before its contents are read, since last() would otherwise describe some
    // other dialog.
    ASSERT_EQ(dialogs_.kinds().last(), "ruleKillSwitch");
    EXPECT_EQ(dialogs_.opened().last().shown, Json({Json::array({"paint.exe"}), 8}));
  }
  // The longest name the PC takes is sent.
  const QString longest = QString(app::kRelayedAppNameBytes - 4, QLatin1Char('b')) + ".exe";
  // limit - 4 letters and the four of ".exe" make exactly the limit, so the bound itself is
  // allowed.
  auto& state = shownWith(kStatus);
  relay_ = ScriptedRelayPort();
  dialogs_.rules.push_back(0);
  // kStatus lists no app of this name: the row passed in is what the rule is made from.
  run(state.editAppRule({{"name", app::toUtf8(longest)}, {"canRestrict", true}}));
  EXPECT_EQ(relay_.count("set_rule"), 1);
}

TEST_F(RemotePcCommandTest, ACommandRefreshesTheStatusAfterwards) {
  auto& state = shownWith(kStatus);
  // Queued after the state is shown, so the refresh that follows the lock takes it, and the total
  // moves from 3600 to 7200.
  relay_.queue("status", Answer::of({{"totalSeconds", 7200}}));
  run(state.sendAction("lock"));
  EXPECT_EQ(state.snapshot().value("totalSeconds", 0), 7200);
  relay_.queue("lock", Answer::failure("collector_offline"));
  // Counted just before the failing command, so the successful one's refresh isn't mixed in.
  const int statuses = relay_.count("status");
  run(state.sendAction("lock"));
  EXPECT_EQ(relay_.count("status"), statuses) << "a failed command asks no status";
}

TEST_F(RemotePcCommandTest, TheLocationReplyGoesIntoTheSnapshotAndTheCache) {
  // Each coordinate is looked up by itself under its short or long name, and the short one wins:
  // lat 3, latitude 9 and longitude 4 give 3 and 4. Both must be numbers; "52.5" as text counts as
  // missing.
  const struct {
    Json reply;
    std::optional<std::pair<double, double>> position;
    const char* snack;
  } cases[] = {
      {{{"lat", 52.5}, {"lng", 13.25}}, std::pair{52.5, 13.25}, nullptr},
      {{{"latitude", -1}, {"longitude", 2}, {"accuracyMeters", 10}}, std::pair{-1.0, 2.0}, nullptr},
      {{{"lat", 3}, {"latitude", 9}, {"longitude", 4}}, std::pair{3.0, 4.0}, nullptr},
      {{{"lat", 52.5}}, {}, "Location request returned no coordinates."},
      {{{"lat", "52.5"}, {"lng", 13}}, {}, "Location request returned no coordinates."},
      {{{"error", "location_busy"}}, {}, "Location unavailable: location_busy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    auto& state = shownWith(kStatus);
    snacks_.clear();
    relay_.queue("location", Answer::of(c.reply));
    const int statuses = relay_.count("status");
    run(state.requestLocation());
    EXPECT_EQ(relay_.count("status"), statuses) << "no status request follows";
    EXPECT_FALSE(state.busy());
    if (c.position) {
      EXPECT_TRUE(snacks_.isEmpty());
      // value() with a null default makes a missing coordinate a plain mismatch instead of an
      // exception.
      EXPECT_EQ(state.snapshot().value("lat", Json()), c.position->first);
      // Equality wouldn't tell -1 from -1.0, so the type is checked apart: whole numbers in the
      // reply are stored as floating point.
      EXPECT_TRUE(state.snapshot().value("lat", Json()).is_number_float());
      EXPECT_EQ(state.snapshot().value("lng", Json()), c.position->second);
      // The whole snapshot is compared, so the other status fields have to survive the update in
      // the cache as well.
      EXPECT_EQ(cached("PC-1"), state.snapshot());
    } else {
      EXPECT_EQ(snacks_, QStringList({c.snack}));
      // kStatus has no position, so a lat found here could come only from the unusable reply.
      EXPECT_FALSE(state.snapshot().contains("lat"));
    }
  }
  // Reuses the last row's state. A request that fails outright reads "Location failed", while a
  // reply with an error member reads "Location unavailable".
  auto& state = *state_;
  relay_.queue("location", Answer::failure("location_timeout"));
  snacks_.clear();
  run(state.requestLocation());
  EXPECT_EQ(snacks_, QStringList({"Location failed: Bad state: location_timeout"}));
}

// Every message logged while it runs.
QStringList* capturedLogs = nullptr;
// Qt takes a plain function as its message handler, which can't capture the test's list, so the
// list is reached through the pointer above.
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (capturedLogs) capturedLogs->append(message);
}

// Runs through the outcomes of a PIN change while collecting the log, then makes sure that the PIN
// appears in none of the collected lines.
TEST_F(RemotePcCommandTest, ParentPinChange) {
  QStringList logs;
  capturedLogs = &logs;
  const QtMessageHandler previous = qInstallMessageHandler(captureLog);
  // Turns on all levels of the app's categories, so debug lines that are normally off get searched
  // for the PIN too.
  QLoggingCategory::setFilterRules(QStringLiteral("orvanta.*=true"));
  const char* const kFailed = "Desk PC-1 did not confirm the Parent PIN update.";
  const struct {
    const char* name;
    std::optional<QString> pin;
    Answer answer;
    const char* snack;  // nullptr: nothing sent, nothing shown
  } cases[] = {
      {"cancelled", std::nullopt, kOk, nullptr},
      {"confirmed", QStringLiteral("246801"), kOk, "Parent PIN updated on Desk PC-1."},
      {"not ok", QStringLiteral("246801"), kNotOk, kFailed},
      {"no ok member", QStringLiteral("246801"), Answer::of(Json::object()), kFailed},
      {"another command's answer", QStringLiteral("246801"),
       Answer::of({{"ok", true}, {"command", "status"}}), kFailed},
      {"error reply", QStringLiteral("246801"), Answer::failure("pin_change_failed"), kFailed},
      {"no answer", QStringLiteral("246801"), Answer::timedOut(), kFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& state = shownWith(kStatus);
    relay_ = ScriptedRelayPort();
    snacks_.clear();
    // A fresh script per row makes opened().first() the dialog of this row and not of an earlier
    // one.
    dialogs_ = ScriptedPcDialogs();
    dialogs_.pins.push_back(c.pin);
    // Queued for the cancelled row too; there the empty list of calls shows that it wasn't used.
    relay_.queue("change_pin", c.answer);
    run(state.changeRemoteParentPin());
    EXPECT_EQ(dialogs_.opened().first().title, "Desk PC-1");
    EXPECT_FALSE(state.busy());
    if (!c.snack) {
      EXPECT_TRUE(relay_.calls().isEmpty());
      EXPECT_TRUE(snacks_.isEmpty());
      continue;
    }
    // One call in total: unlike lock, a PIN change isn't followed by a status refresh, even when
    // it is confirmed.
    ASSERT_EQ(relay_.calls().size(), 1) << "no status request follows";
    EXPECT_EQ(relay_.calls()[0].command, "change_pin");
    EXPECT_EQ(relay_.calls()[0].extra, Json({{"pin", "246801"}}));
    EXPECT_EQ(snacks_, QStringList({c.snack}));
  }
  qInstallMessageHandler(previous);
  QLoggingCategory::setFilterRules(QString());
  capturedLogs = nullptr;
  // Without this the search below would pass on an empty list and prove nothing.
  EXPECT_FALSE(logs.isEmpty()) << "failures are logged";
  for (const QString& line : logs) EXPECT_FALSE(line.contains("246801")) << line.toStdString();
}

TEST_F(RemotePcCommandTest, TheActivityReportIsBuiltFromTheSnapshot) {
  // Seconds are cut to whole minutes: 7259 gives 120, and the game's 3599 gives 59. The total wins
  // over screenSeconds, which would have given 1666.
  auto& state = shownWith({{"totalSeconds", 7259},
                           {"dailyLimitMinutes", 150},
                           {"screenSeconds", 99999},
                           {"apps", Json::array({{{"name", "game.exe"},
                                                  {"displayName", "Game"},
                                                  {"seconds", 3599},
                                                  {"ruleMinutes", 90}},
                                                 {{"displayName", "Nameless"}, {"ruleMinutes", -1}},
                                                 {{"name", "x.exe"}, {"ruleMinutes", 0}},
                                                 5})}});
  run(state.openActivityReport());
  ASSERT_EQ(dialogs_.reports().size(), 1);
  const auto& report = dialogs_.reports()[0];
  EXPECT_EQ(report.deviceName, "Desk PC-1");
  EXPECT_EQ(report.todayMinutes, 120);
  EXPECT_EQ(report.dailyLimitMinutes, 150);
  EXPECT_TRUE(report.blockedSites.isEmpty());
  // The bare 5 in the list is no app and is skipped. An app without a name uses its display name
  // for both, and one without a display name does the reverse. A rule of -1 turns into a limit of
  // 0 with the blocked flag set, which keeps it apart from a rule of 0.
  const QList<app::AppRuleRecord> expected = {
      {"game.exe", "Game", "Windows", 90, 59, 0, false, 0},
      {"Nameless", "Nameless", "Windows", 0, 0, 0, true, 0},
      {"x.exe", "x.exe", "Windows", 0, 0, 0, false, 0},
  };
  EXPECT_EQ(report.apps, expected);

  // Without a total the device's own seconds count; without a limit, 0.
  app::LinkedRemoteDevice pc = linkedPc("PC-9", 600);
  // The empty status has to be queued before loadStatus asks for it. With no total in it, the 600
  // seconds of the linked device become 10 minutes.
  relay_.queue("status", Answer::of(Json::object()));
  auto& bare = makeState(pc);
  run(bare.loadStatus());
  run(bare.openActivityReport());
  EXPECT_EQ(dialogs_.reports().last().todayMinutes, 10);
  EXPECT_EQ(dialogs_.reports().last().dailyLimitMinutes, 0);
}

}  // namespace
}  // namespace orvanta::testing
