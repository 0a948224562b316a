// The Child Login PIN record: what is stored, what matches, the plain value of an earlier
// installation, and records that must never match or stall a check.
#include "app/family/dashboard/lock/child_login_pin.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "app/support/legacy_preferences.h"
#include "tests/app/dashboard_support/qt_print.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

using testing::runTask;

// Salt 00 01 .. 0f, 1000 iterations: keys computed by an independent PBKDF2-HMAC-SHA256.
constexpr char kSalt[] = "000102030405060708090a0b0c0d0e0f";
constexpr char kKeyOf246810[] = "5f24ead33ae7a13106e8b40eee798dbef1c6ee6e35904e51c3b8dfd32a7d3f24";
constexpr char kKeyOfNonAscii[] =
    "fe360dafb9afe47af143ced31cdc506606f9cbe198e2e20ac985ea36135bf2b2";

QString record(const char* count, const char* salt, const char* key) {
  return QStringLiteral("pbkdf2-sha256:") + count + u':' + salt + u':' + key;
}

bool check(const QString& stored, const QString& typed) {
  return runTask(ChildLoginPin::check(stored, typed));
}

std::optional<QString> storedValue() {
  return LegacyPreferences::getString(QLatin1String(ChildLoginPin::kPreferenceKey));
}

class ChildLoginPinTest : public ::testing::Test {
 protected:
  testing::ScratchAppFolder folder_;
};

TEST_F(ChildLoginPinTest, SavedRecordHoldsNoPinAndMatchesOnlyTheTrimmedPin) {
  EXPECT_EQ(ChildLoginPin::stored(), std::nullopt);
  runTask(ChildLoginPin::save(QStringLiteral("  246810 ")), 20000);
  const auto stored = ChildLoginPin::stored();
  ASSERT_TRUE(stored);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^pbkdf2-sha256:600000:[0-9a-f]{32}:[0-9a-f]{64}$"))
                  .match(*stored)
                  .hasMatch())
      << stored->toStdString();
  EXPECT_FALSE(stored->contains(QStringLiteral("246810")));

  EXPECT_TRUE(check(*stored, QStringLiteral("246810")));
  EXPECT_TRUE(check(*stored, QStringLiteral("\t246810  ")));
  EXPECT_FALSE(check(*stored, QStringLiteral("246811")));
  EXPECT_FALSE(check(*stored, QStringLiteral("2468 10")));
  EXPECT_FALSE(check(*stored, QString()));

  // Every save draws a new salt.
  runTask(ChildLoginPin::save(QStringLiteral("246810")), 20000);
  EXPECT_NE(ChildLoginPin::stored(), stored);
}

TEST_F(ChildLoginPinTest, RecordOfAnotherWriterMatchesByItsOwnCountAndSalt) {
  EXPECT_TRUE(check(record("1000", kSalt, kKeyOf246810), QStringLiteral("246810")));
  EXPECT_TRUE(check(record("1000", kSalt, kKeyOfNonAscii), QStringLiteral(" 2468ü0 ")));
  EXPECT_FALSE(check(record("1001", kSalt, kKeyOf246810), QStringLiteral("246810")));
  EXPECT_FALSE(check(record("1000", "000102030405060708090a0b0c0d0e0e", kKeyOf246810),
                     QStringLiteral("246810")));
}

TEST_F(ChildLoginPinTest, PlainValueOfAnEarlierInstallMatchesExactlyAndIsReplacedByItsRecord) {
  const QString key = QLatin1String(ChildLoginPin::kPreferenceKey);
  LegacyPreferences::setString(key, QStringLiteral("4321 "));
  EXPECT_FALSE(check(*ChildLoginPin::stored(), QStringLiteral("4321")));
  EXPECT_EQ(storedValue(), QStringLiteral("4321 ")) << "a failed check changes nothing";

  LegacyPreferences::setString(key, QStringLiteral("4321"));
  EXPECT_TRUE(check(*ChildLoginPin::stored(), QStringLiteral(" 4321\n")));
  const auto migrated = storedValue();
  ASSERT_TRUE(migrated);
  EXPECT_TRUE(migrated->startsWith(QStringLiteral("pbkdf2-sha256:600000:")))
      << migrated->toStdString();
  EXPECT_TRUE(check(*migrated, QStringLiteral("4321")));
  EXPECT_FALSE(check(*migrated, QStringLiteral("4322")));
}

TEST_F(ChildLoginPinTest, EmptyValueMeansNoPin) {
  LegacyPreferences::setString(QLatin1String(ChildLoginPin::kPreferenceKey), QString());
  EXPECT_EQ(ChildLoginPin::stored(), std::nullopt);
}

TEST_F(ChildLoginPinTest, MalformedOrHugeCountRecordsNeverMatch) {
  const QString malformed[] = {
      QStringLiteral("pbkdf2-sha256:"),
      QStringLiteral("pbkdf2-sha256:1000"),
      record("1000", kSalt, ""),
      record("", kSalt, kKeyOf246810),
      record("1e3", kSalt, kKeyOf246810),
      record("-1000", kSalt, kKeyOf246810),
      record("+1000", kSalt, kKeyOf246810),
      record("0", kSalt, kKeyOf246810),
      record("1000", "000102030405060708090A0B0C0D0E0F", kKeyOf246810),
      record("1000", "0001020304050607", kKeyOf246810),
      record("1000", kSalt, "5f24ead33ae7a13106e8b40eee798dbef1c6ee6e35904e51c3b8dfd32a7d3f2"),
      record("1000", kSalt, "5f24ead33ae7a13106e8b40eee798dbef1c6ee6e35904e51c3b8dfd32a7d3f2g"),
      record("1000", kSalt, kKeyOf246810) + QStringLiteral(":00"),
      // Counts that would keep the check busy for minutes, or do not fit any integer.
      record("10000001", kSalt, kKeyOf246810),
      record("4294967295", kSalt, kKeyOf246810),
      record("99999999999999999999", kSalt, kKeyOf246810),
  };
  for (const QString& stored : malformed) {
    SCOPED_TRACE(stored.toStdString());
    EXPECT_FALSE(check(stored, QStringLiteral("246810")));
    // Not taken for a plain value either: the text itself is no match.
    EXPECT_FALSE(check(stored, stored));
  }
}

}  // namespace
}  // namespace orvanta::app
