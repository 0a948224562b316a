#include <gtest/gtest.h>

#include "app/family/family_db.h"
#include "app/support/legacy_preferences.h"
#include "tests/app/phone_handlers/handler_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Json;

constexpr const char* kLinkedChild = "linked-child-token-eeeeeeeeeeeee";
constexpr const char* kStranger = "stranger-token-fffffffffffffffff";

// What the handling of one message came to: dropped (nothing at all), or accepted (the common
// ending notifies) with or without an effect (an event row).
enum class Result { kDropped, kAcceptedOnly, kApplied };

std::ostream& operator<<(std::ostream& out, Result result) {
  return out << (result == Result::kDropped        ? "dropped"
                 : result == Result::kAcceptedOnly ? "accepted only"
                                                   : "applied");
}

struct Row {
  const char* what;
  Json message;
  Result expected;
  std::optional<QString> verifiedPushRecipient = std::nullopt;
};

class AcceptanceTest : public HandlerTest {
 protected:
  Result resultOf(const Row& row) {
    const size_t before = familyEvents().size();
    const int notifiedBefore = notifications();
    handle(row.message, row.verifiedPushRecipient);
    if (notifications() == notifiedBefore) return Result::kDropped;
    return familyEvents().size() > before ? Result::kApplied : Result::kAcceptedOnly;
  }
  void expectRows(const std::vector<Row>& rows) {
    int command = 0;
    for (Row row : rows) {
      if (row.message.contains("commandId") && row.message["commandId"] == "fresh")
        row.message["commandId"] = "cmd-" + std::to_string(++command);
      EXPECT_EQ(resultOf(row), row.expected) << row.what;
    }
  }
  static Json appLimit(const char* childId) {
    return {{"type", "set_app_limit"},
            {"childId", childId},
            {"packageName", "com.game"},
            {"limitMinutes", 30},
            {"commandId", "fresh"}};
  }
  static Json chat(const char* senderRole, const char* senderId, const char* childId,
                   const char* parentId) {
    return {{"type", "family_chat_message"}, {"message", "hi"},    {"senderRole", senderRole},
            {"senderId", senderId},          {"childId", childId}, {"parentId", parentId}};
  }
  static Json hourly(const char* childId) {
    return {{"type", "hourly_location"}, {"childId", childId}, {"lat", 1.5}, {"lng", 2.5}};
  }
};

TEST_F(AcceptanceTest, AChildTakesWhatNamesItOnceAndChatFromALinkedParentOnly) {
  storeLinkedParent(kLinkedParent);
  becomeChild();
  runTask(app::FamilyDb::instance().claimIncomingCommand("seen-before"));
  Json repeated = appLimit(kChildToken);
  repeated["commandId"] = "seen-before";
  Json untyped = {{"childId", kChildToken}, {"commandId", "fresh"}};
  expectRows({
      {"a command for this child", appLimit(kChildToken), Result::kApplied},
      {"a command for another child", appLimit(kStranger), Result::kDropped},
      {"a command id seen before", repeated, Result::kDropped},
      {"no type: claimed, then only the common ending", untyped, Result::kAcceptedOnly},
      {"a push verified for this child", appLimit(kChildToken), Result::kApplied,
       QString::fromLatin1(kChildToken)},
      {"a push verified for another id", appLimit(kChildToken), Result::kDropped,
       QString::fromLatin1(kStranger)},
      {"a parent's report type on a child", hourly(kChildToken), Result::kAcceptedOnly},
      {"chat from a linked parent", chat("parent", kLinkedParent, kChildToken, kLinkedParent),
       Result::kApplied},
      {"chat from a parent not linked", chat("parent", kStranger, kChildToken, kStranger),
       Result::kDropped},
      {"chat claiming the child role", chat("child", kLinkedParent, kChildToken, kLinkedParent),
       Result::kDropped},
      {"chat for another child", chat("parent", kLinkedParent, kStranger, kLinkedParent),
       Result::kDropped},
  });
}

TEST_F(AcceptanceTest, AParentTakesReportsAndChatFromLinkedChildrenAndCommandsAddressedToIt) {
  database_.addChild(kLinkedChild);
  becomeParent();
  Json foreignAck = {
      {"type", "family_policy_applied"}, {"childId", kStranger}, {"commandId", "c1"}};
  expectRows({
      {"a report of a linked child", hourly(kLinkedChild), Result::kApplied},
      {"a report of a stranger", hourly(kStranger), Result::kDropped},
      {"a fall alert of a stranger",
       {{"type", "fall_alert"}, {"childId", kStranger}},
       Result::kDropped},
      {"a fall alert of a linked child",
       {{"type", "fall_alert"}, {"childId", kLinkedChild}},
       Result::kApplied},
      {"chat from a linked child", chat("child", kLinkedChild, kLinkedChild, kParentToken),
       Result::kApplied},
      {"chat from a linked child posing as a parent",
       chat("parent", kLinkedChild, kLinkedChild, kParentToken), Result::kDropped},
      {"chat for another parent", chat("child", kLinkedChild, kLinkedChild, kStranger),
       Result::kDropped},
      {"chat from a stranger", chat("child", kStranger, kStranger, kParentToken), Result::kDropped},
      {"a command addressed to this phone", appLimit(kParentToken), Result::kApplied},
      {"a command a child forwards", appLimit(kLinkedChild), Result::kAcceptedOnly},
      {"an acknowledgement from a stranger", foreignAck, Result::kAcceptedOnly},
      {"a child's command on a parent",
       {{"type", "lock_phone"}, {"childId", kParentToken}},
       Result::kAcceptedOnly},
      {"a native policy on a parent",
       {{"type", "set_daily_limit"}, {"childId", kParentToken}},
       Result::kDropped},
  });
}

TEST_F(AcceptanceTest, AnUnassignedPhoneTakesCommandsForItselfAndSelfTakesNothing) {
  link_.id = kChildToken;  // unassigned, it still has its id
  expectRows({
      {"unassigned: a command for itself", appLimit(kChildToken), Result::kApplied},
      {"unassigned: a command for another", appLimit(kStranger), Result::kAcceptedOnly},
      {"unassigned: chat", chat("parent", kLinkedParent, kChildToken, kLinkedParent),
       Result::kDropped},
  });

  setRole("self");
  handleRaw("not json at all");
  expectRows({{"self: a command for itself", appLimit(kChildToken), Result::kDropped}});
  EXPECT_FALSE(log_.hasLineStartingWith("FamilyWsService parse error: "));
}

TEST_F(AcceptanceTest, AFrameThatIsNoObjectOrHasAnOddTypeEndsWithItsLoggedError) {
  becomeChild();
  handleRaw("[1,2]");
  handle({{"type", 5}, {"childId", kChildToken}});
  handleRaw("{broken");
  EXPECT_EQ(notifications(), 0);
  int lines = 0;
  for (const QString& line : log_.lines())
    lines += line.startsWith("FamilyWsService parse error: ");
  EXPECT_EQ(lines, 3);
}

}  // namespace
}  // namespace orvanta::testing
