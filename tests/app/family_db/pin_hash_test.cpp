#include <gtest/gtest.h>

#include "app/family/family_db.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/known_answers.h"

namespace orvanta::app {
namespace {

QList<testing::KnownAnswer> knownAnswers() {
  return testing::ReadKnownAnswers(
      QStringLiteral(ORVANTA_TEST_SOURCE_DIR "/pin_hash_known_answers.tsv"));
}

class PinHashTest : public ::testing::Test {
 protected:
  testing::ScratchAppFolder folder_;
};

TEST_F(PinHashTest, MatchesIndependentlyComputedHashesWithTheDefaultKey) {
  const auto answers = knownAnswers();
  ASSERT_GE(answers.size(), 5);
  for (const testing::KnownAnswer& answer : answers) {
    EXPECT_EQ(FamilyDb::instance().hashPin(answer.input), answer.answer)
        << answer.input.toStdString();
    EXPECT_EQ(FamilyDb::self().hashPin(answer.input), answer.answer) << answer.input.toStdString();
  }
}

TEST_F(PinHashTest, SurroundingBlanksDoNotChangeTheHash) {
  EXPECT_EQ(FamilyDb::instance().hashPin(QStringLiteral(" \t1234\n ")),
            FamilyDb::instance().hashPin("1234"));
}

TEST_F(PinHashTest, LengthFollowsTheCipherBlocks) {
  for (int length = 1; length <= 28; ++length) {
    const QString hash = FamilyDb::instance().hashPin(QString(length, QLatin1Char('7')));
    EXPECT_EQ(hash.size(), length <= 12 ? 44 : 64) << length;
  }
}

TEST_F(PinHashTest, KeyAndSaltPrefixAreSettings) {
  const QString defaultHash = FamilyDb::instance().hashPin("1234");
  AppSettings settings = AppConfig::current();
  settings.pinHashSaltPrefix = QStringLiteral("another_salt_prefx:");
  folder_.setSettings(settings);
  const QString otherSalt = FamilyDb::instance().hashPin("1234");
  settings = AppConfig::defaults();
  settings.pinHashKey = QStringLiteral("0123456789abcdef0123456789abcdef");
  folder_.setSettings(settings);
  EXPECT_NE(otherSalt, defaultHash);
  EXPECT_NE(FamilyDb::instance().hashPin("1234"), defaultHash);
}

}  // namespace
}  // namespace orvanta::app
