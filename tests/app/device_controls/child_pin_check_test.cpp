// The Child Login PIN's comparison with the Parent PIN fails closed.
#include "app/family/dashboard/device_controls/child_pin_check.h"

#include <gtest/gtest.h>

namespace orvanta::app {
namespace {

using Outcome = ChildPinCheck::Outcome;

// A session reply means that the typed PIN opened a parent session and so equals the Parent PIN.
// Apart from "wrong_pin", no reply in the table lets the PIN through.
TEST(ChildPinCheck, OnlyAWrongPinReplyAccepts) {
  // The accepted token shape is 64 lowercase characters; the last two rows break the length and
  // the case in turn.
  const QString token(64, QLatin1Char('a'));
  struct Row {
    QString reply;
    Outcome outcome;
    QString error;
  };
  const QString unchecked =
      "Could not compare with the Parent PIN. Check the Windows service and try again.";
  // Replies are compared exactly: "wrong_pin " with its trailing space is refused, not trimmed.
  const Row rows[] = {
      {"wrong_pin", Outcome::Accept, ""},
      {"session " + token, Outcome::MatchesParentPin, "Must be different from Parent PIN"},
      {"pin_wait", Outcome::Refuse, "Too many PIN attempts. Wait 30 seconds, then try again."},
      {"", Outcome::Refuse, unchecked},
      {"pin_not_set", Outcome::Refuse, unchecked},
      {"unavailable", Outcome::Refuse, unchecked},
      {"denied", Outcome::Refuse, unchecked},
      {"wrong_pin ", Outcome::Refuse, unchecked},
      // A session-like reply that is not exactly one token is no proof either way.
      {"session " + token.left(63), Outcome::Refuse, unchecked},
      {"session " + token.toUpper(), Outcome::Refuse, unchecked},
  };
  for (const Row& row : rows) {
    const ChildPinCheck check = ChildPinCheck::ofReply(row.reply);
    EXPECT_EQ(check.outcome, row.outcome) << row.reply.toStdString();
    EXPECT_EQ(check.error, row.error) << row.reply.toStdString();
  }
  // On a match the token is handed on without the "session " prefix.
  EXPECT_EQ(ChildPinCheck::ofReply("session " + token).sessionToken, token);
}

// Both limits are tested from each side: 3 and 21 characters fail, 4 and 20 pass.
TEST(ChildPinCheck, LengthIsFourToTwentyCharacters) {
  EXPECT_FALSE(childPinLengthValid("abc"));
  EXPECT_TRUE(childPinLengthValid("abcd"));
  EXPECT_TRUE(childPinLengthValid(QString(20, 'x')));
  EXPECT_FALSE(childPinLengthValid(QString(21, 'x')));
}

}  // namespace
}  // namespace orvanta::app
