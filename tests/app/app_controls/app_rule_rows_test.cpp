// What the app controls list shows and offers for each row of the dashboard status.
#include "app/family/dashboard/app_controls/app_rule_rows.h"

#include <gtest/gtest.h>

#include "app/family/dashboard/kit/kill_switch_apps.h"
#include "platform/clock/fake_clock.h"

namespace orvanta::app {
namespace {

// Feeds hand-written dashboard rows to the rule text, the two offer checks and the search filter,
// and compares the answers with tables. Rows are parsed from JSON text, so a case can leave a
// field out or give it an odd type. The fixture sets up a fake clock with one time ahead of it and
// one behind, which the lock cases splice into their rows.
Json json(const std::string& text) {
  return parseJson(text);
}

class AppRuleRowsTest : public ::testing::Test {
 protected:
  platform::FakeClock clock_;
  platform::ScopedClock scoped_{clock_};
  // Built from clock_, so it must stay declared below it: members are initialized in declaration
  // order. Kept as text because the cases join it into raw JSON, where it lands as a bare number.
  const std::string ahead_ = std::to_string(clock_.UnixMilliseconds() + 60'000);
  const std::string behind_ = std::to_string(clock_.UnixMilliseconds() - 1);
};

// Precedence runs from essential app through running lock and temporary allowance to ruleMinutes:
// a locked WhatsApp row still reads as essential, and a lock one millisecond past gives way to the
// allowance. An allowance of 1 instead of true does not count. For minutes, -1 means blocked even
// when written -1.0, 90.7 drops to 90, and 0, -5 or a missing value give no text.
TEST_F(AppRuleRowsTest, RuleTextTakesTheFirstRuleThatApplies) {
  const struct {
    std::string row;
    std::optional<QString> text;
  } cases[] = {
      {R"({"name":"WhatsApp.exe","ruleMinutes":-1,"killSwitchLockedUntil":)" + ahead_ + "}",
       "Essential app"},
      {R"({"name":"whatsapp.root.exe"})", "Essential app"},
      {R"({"name":"game.exe","ruleMinutes":-1,"temporarilyAllowed":true,"killSwitchLockedUntil":)" +
           ahead_ + "}",
       "Locked until midnight"},
      {R"({"name":"game.exe","ruleMinutes":-1,"temporarilyAllowed":true,"killSwitchLockedUntil":)" +
           behind_ + "}",
       "Temporarily allowed"},
      {R"({"name":"game.exe","ruleMinutes":90,"temporarilyAllowed":1})", "1 hr 30 min daily limit"},
      {R"({"name":"game.exe","ruleMinutes":-1})", "Blocked"},
      {R"({"name":"game.exe","ruleMinutes":-1.0})", "Blocked"},
      {R"({"name":"game.exe","ruleMinutes":0})", std::nullopt},
      {R"({"name":"game.exe"})", std::nullopt},
      {R"({"name":"game.exe","ruleMinutes":-5})", std::nullopt},
      {R"({"name":"game.exe","ruleMinutes":90})", "1 hr 30 min daily limit"},
      {R"({"name":"game.exe","ruleMinutes":90.7})", "1 hr 30 min daily limit"},
      {R"({"name":"game.exe","ruleMinutes":1440})", "1 d daily limit"},
      {R"({"name":"game.exe","ruleMinutes":1})", "1 min daily limit"},
      {R"({"name":"phoneexperiencehost.exe","ruleMinutes":30})", "30 min daily limit"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(appRuleText(json(c.row)), c.text) << c.row;
  }
}

// The rule button needs canRestrict to be true and a name that is not WhatsApp's in some letter
// case. The kill switch needs the same and also turns down phoneexperiencehost.exe, but just in
// that lower-case spelling.
TEST_F(AppRuleRowsTest, RuleButtonAndKillSwitchFollowTheServiceAndTheName) {
  const struct {
    const char* row;
    bool restrictable;
    bool killSwitch;
  } cases[] = {
      {R"({"name":"game.exe","canRestrict":true})", true, true},
      {R"({"name":"game.exe","canRestrict":false})", false, false},
      {R"({"name":"game.exe"})", false, false},
      {R"({"name":"WhatsApp.exe","canRestrict":true})", false, false},
      {R"({"name":"WHATSAPPBUSINESS.EXE","canRestrict":true})", false, false},
      {R"({"name":"phoneexperiencehost.exe","canRestrict":true})", true, false},
      {R"({"name":"PhoneExperienceHost.exe","canRestrict":true})", true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(canRestrictWindowsApp(json(c.row)), c.restrictable) << c.row;
    EXPECT_EQ(offersKillSwitch(json(c.row)), c.killSwitch) << c.row;
  }
}

TEST_F(AppRuleRowsTest, SearchMatchesTitleOrNameInListOrder) {
  const QList<Json> rows = {
      json(R"({"name":"chrome.exe","displayName":"Google Chrome"})"),
      json(R"({"name":"explorer.exe","displayName":"Windows Explorer"})"),
      json(R"({"name":"BRINDLE_APP.EXE"})"),
      json(R"({"displayName":"Nameless"})"),
      json(R"({})"),
  };
  // Dumps whole rows instead of noting indexes, so a filter that changed or reordered rows would
  // fail too.
  const auto names = [&](const QString& search) {
    QStringList kept;
    for (const Json& row : filterAppRows(rows, search)) kept << QString::fromStdString(row.dump());
    return kept;
  };
  const auto dumped = [&](std::initializer_list<int> indexes) {
    QStringList kept;
    for (const int index : indexes) kept << QString::fromStdString(rows[index].dump());
    return kept;
  };
  // An initializer_list only points at its array. The arrays live as long as cases because the
  // struct is an aggregate; a constructor taking the list would leave the pointers dangling.
  const struct {
    const char* search;
    std::initializer_list<int> kept;
  } cases[] = {
      {"", {0, 1, 2, 3, 4}},
      {"   ", {0, 1, 2, 3, 4}},
      {"  CHROME  ", {0}},
      {"file explorer", {1}},    // the title of explorer.exe only
      {"windows explorer", {}},  // its display name gives way to the title table
      {".exe", {0, 1, 2}},
      {"orvanta", {2}},
      {"brindle", {2}},
      {"nameless", {3}},
      {"app", {2, 4}},  // BRINDLE_APP.EXE by name, the row without names
                        // by its title "App"
      {"firefox", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(names(QString::fromUtf8(c.search)), dumped(c.kept)) << '"' << c.search << '"';
  }
}

}  // namespace
}  // namespace orvanta::app
