/*
 * Sends tab-separated rule and unlock requests to HandleRuleRequest and checks both the reply word
 * and what reached app_rules. The table covers requests turned down while no PIN is stored. The
 * longer test then saves a PIN and takes one program through a wrong PIN, an unlock and a removed
 * rule, each step relying on the rows left by the one before.
 */
#include "service/rules/rule_requests.h"

#include <string>

#include "rules_fixture.h"
#include "service/rules/kill_switches.h"
#include "service/rules/parent_pin_store.h"

namespace orvanta::service::test {
namespace {

constexpr const char* kPin = "246810";

class RuleRequests : public RulesFixture {
 protected:
  // Built from the base class's path_, which is initialised earlier, and constructed before SetUp
  // opens the rules database at the same path.
  ParentPinStore pins_{path_};
};

// A request with the flag that says how it is read: true for "rule", with name, minutes and PIN,
// and false for "unlock", with name and PIN.
struct RefusedCase {
  std::string request;
  bool is_rule;
  std::string reply;
};

class RefusedRuleRequest : public RuleRequests,
                           public ::testing::WithParamInterface<RefusedCase> {};

// Refusals that come before any PIN derivation.
TEST_P(RefusedRuleRequest, AnswersWithoutChangingRules) {
  EXPECT_EQ(HandleRuleRequest(pins_, db(), GetParam().request, GetParam().is_rule),
            GetParam().reply);
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM app_rules;"), 0);
}

// Minutes must be plain digits or -1, up to 1440; a plus sign, a space or an empty field is
// invalid. The protected_app rows show that the name is judged before the PIN state, since no PIN
// is stored here and the reply still isn't pin_not_set.
INSTANTIATE_TEST_SUITE_P(
    Requests, RefusedRuleRequest,
    ::testing::Values(RefusedCase{"rule\tgame", true, "invalid"},
                      RefusedCase{"rule", true, "invalid"},
                      RefusedCase{"rule\tgame\t30", true, "invalid"},
                      RefusedCase{"rule\tgame\t+30\t1", true, "invalid"},
                      RefusedCase{"rule\tgame\t 30\t1", true, "invalid"},
                      RefusedCase{"rule\tgame\t1441\t1", true, "invalid"},
                      RefusedCase{"rule\tgame\t-2\t1", true, "invalid"},
                      RefusedCase{"rule\tgame\t\t1", true, "invalid"},
                      RefusedCase{"unlock\tgame", false, "invalid"},
                      RefusedCase{"rule\tNOTEPAD/x\t30\t1", true, "protected_app"},
                      RefusedCase{"rule\texplorer.exe\t30\t1", true, "protected_app"},
                      RefusedCase{"unlock\tWhatsApp\t1", false, "protected_app"},
                      RefusedCase{"rule\tgame\t30\t246810", true, "pin_not_set"},
                      RefusedCase{"unlock\tgame\t246810", false, "pin_not_set"}));

TEST_F(RuleRequests, PinGuardedRuleAndUnlock) {
  ASSERT_TRUE(pins_.SavePin(kPin, false));
  ASSERT_TRUE(pins_.PinConfigured());

  EXPECT_EQ(HandleRuleRequest(pins_, db(), "rule\tgame\t30\t135791", true), "wrong_pin");
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM app_rules;"), 0);

  // Unlock of a program without a rule leaves a minutes-0 row carrying the 900 s override.
  EXPECT_EQ(HandleRuleRequest(pins_, db(), std::string("unlock\tgame\t") + kPin, false), "ok");
  EXPECT_EQ(QueryInt("SELECT minutes FROM app_rules WHERE app = 'game';"), 0);
  EXPECT_EQ(QueryInt("SELECT override_until FROM app_rules WHERE app = 'game';"), Now() + 900);

  // Minutes 0 deletes the row, and with it the override that the unlock has just set.
  EXPECT_EQ(HandleRuleRequest(pins_, db(), std::string("rule\tgame\t0\t") + kPin, true), "ok");
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM app_rules;"), 0);

  // A kill-switch lock is not lifted by an unlock.
  ASSERT_TRUE(SaveKillSwitch(db(), "chat", 0, true, false));
  // The count below stays 0, so a refused unlock doesn't leave the minutes-0 row that a granted
  // one creates.
  EXPECT_EQ(HandleRuleRequest(pins_, db(), std::string("unlock\tchat\t") + kPin, false),
            "kill_switch");
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM app_rules;"), 0);
}

}  // namespace
}  // namespace orvanta::service::test
