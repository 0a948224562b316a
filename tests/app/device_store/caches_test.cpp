#include <QCryptographicHash>

#include "app/family/sealed_text.h"
#include "app/support/app_errors.h"
#include "app/support/async_preferences.h"
#include "app/support/legacy_preferences.h"
#include "tests/app/device_store/store_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

using testing::runTask;
using Store = DesktopDeviceStore;

Json object(const char* text) {
  return parseJson(std::string(text));
}

class CachesTest : public StoreTest {
 protected:
  QString snapshotFile(const QString& token) const {
    const auto digest =
        QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex();
    return durable(QStringLiteral("windows_android_snapshot_") + QString::fromLatin1(digest));
  }
};

TEST_F(CachesTest, RemoteCacheRoundTripsSealedInThePreferences) {
  EXPECT_EQ(runTask(Store::loadRemoteCache(QStringLiteral("pc"))), std::nullopt);
  const Json status = object(R"({"online":true,"totalSeconds":120,"ratio":0.5})");
  runTask(Store::saveRemoteCache(QStringLiteral("pc"), status));
  EXPECT_EQ(runTask(Store::loadRemoteCache(QStringLiteral("pc"))), status);
  const auto stored =
      runTask(AsyncPreferences::getString(QStringLiteral("windows_remote_cache_pc")));
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->startsWith(QStringLiteral("enc_v1:")));
}

TEST_F(CachesTest, RemoteCacheThatIsNotAnObjectReadsAsNone) {
  const QString key = QStringLiteral("windows_remote_cache_pc");
  const QString stored[] = {QString(), QStringLiteral("[1,2]"), sealStored(QStringLiteral("[]")),
                            QStringLiteral("enc_v1:%%%"), QStringLiteral("{broken")};
  for (const QString& text : stored) {
    runTask(AsyncPreferences::setString(key, text));
    EXPECT_EQ(runTask(Store::loadRemoteCache(QStringLiteral("pc"))), std::nullopt)
        << text.toStdString();
  }
  runTask(AsyncPreferences::setBool(key, true));
  EXPECT_EQ(runTask(Store::loadRemoteCache(QStringLiteral("pc"))), std::nullopt);
}

TEST_F(CachesTest, PhoneSnapshotLivesInASealedFileNamedByTheTokenDigest) {
  const Json snapshot = object(R"({"apps":[{"packageName":"a","usedMinutes":3}],"battery":0.75})");
  runTask(Store::saveAndroidCache(QStringLiteral("token-1"), snapshot));
  EXPECT_EQ(StoreProbe::_androidSnapshotName(QStringLiteral("token-1")).size(), 25 + 64);
  const auto stored = readFile(snapshotFile(QStringLiteral("token-1")));
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->startsWith("enc_v1:"));
  EXPECT_EQ(runTask(Store::loadAndroidCache(QStringLiteral("token-1"))), snapshot);
  EXPECT_EQ(runTask(Store::loadAndroidCache(QStringLiteral("token-2"))), std::nullopt);
}

TEST_F(CachesTest, OlderPhoneCachesAreMovedIntoTheSnapshotFile) {
  const QString token = QStringLiteral("tok");
  const QString olderKey = QStringLiteral("windows_android_cache_tok");
  LegacyPreferences::setString(olderKey, QStringLiteral(R"({"from":"legacy"})"));
  EXPECT_EQ(runTask(Store::loadAndroidCache(token)), object(R"({"from":"legacy"})"));
  const auto moved = readFile(snapshotFile(token));
  ASSERT_TRUE(moved);
  EXPECT_EQ(openStored(QString::fromUtf8(*moved)), QStringLiteral(R"({"from":"legacy"})"));
  EXPECT_TRUE(moved->startsWith("enc_v1:"));
  EXPECT_TRUE(LegacyPreferences::getString(olderKey));  // left in place
}

TEST_F(CachesTest, TheCurrentPreferenceWinsOverTheLegacyOneUnlessItDoesNotDecode) {
  const QString olderKey = QStringLiteral("windows_android_cache_tok");
  LegacyPreferences::setString(olderKey, QStringLiteral(R"({"from":"legacy"})"));
  runTask(
      AsyncPreferences::setString(olderKey, sealStored(QStringLiteral(R"({"from":"current"})"))));
  EXPECT_EQ(runTask(Store::loadAndroidCache(QStringLiteral("tok"))),
            object(R"({"from":"current"})"));

  runTask(AsyncPreferences::setString(olderKey, QStringLiteral("[]")));
  EXPECT_EQ(runTask(Store::loadAndroidCache(QStringLiteral("tok2"))), std::nullopt);
  runTask(AsyncPreferences::setString(QStringLiteral("windows_android_cache_tok2"),
                                      QStringLiteral("[]")));
  LegacyPreferences::setString(QStringLiteral("windows_android_cache_tok2"),
                               QStringLiteral(R"({"b":1})"));
  EXPECT_EQ(runTask(Store::loadAndroidCache(QStringLiteral("tok2"))), object(R"({"b":1})"));
}

TEST_F(CachesTest, ADamagedSnapshotFileFallsBackToTheOlderForm) {
  writeFile(snapshotFile(QStringLiteral("tok")), "enc_v1:garbage");
  EXPECT_EQ(runTask(Store::loadAndroidCache(QStringLiteral("tok"))), std::nullopt);
  LegacyPreferences::setString(QStringLiteral("windows_android_cache_tok"),
                               QStringLiteral(R"({"a":1})"));
  EXPECT_EQ(runTask(Store::loadAndroidCache(QStringLiteral("tok"))), object(R"({"a":1})"));
}

// A snapshot holds what the phone reported; it never goes to disk unsealed.
TEST_F(CachesTest, ASnapshotThatCannotBeSealedIsNotWritten) {
  breakSealing();
  EXPECT_THROW(runTask(Store::saveAndroidCache(QStringLiteral("tok"), object(R"({"lat":1.5})"))),
               StateError);
  EXPECT_FALSE(readFile(snapshotFile(QStringLiteral("tok"))));

  LegacyPreferences::setString(QStringLiteral("windows_android_cache_tok"),
                               QStringLiteral(R"({"lat":1.5})"));
  EXPECT_EQ(runTask(Store::loadAndroidCache(QStringLiteral("tok"))), object(R"({"lat":1.5})"));
  EXPECT_FALSE(readFile(snapshotFile(QStringLiteral("tok"))));
}

TEST_F(CachesTest, HourlyAutoSyncFlag) {
  runTask(Store::setHourlyAutoSyncEnabled(true));
  EXPECT_TRUE(runTask(Store::isHourlyAutoSyncEnabled()));
  runTask(Store::setHourlyAutoSyncEnabled(false));
  EXPECT_FALSE(runTask(Store::isHourlyAutoSyncEnabled()));
  runTask(AsyncPreferences::setString(QStringLiteral("windows_hourly_auto_sync_v1"),
                                      QStringLiteral("true")));
  EXPECT_THROW(runTask(Store::isHourlyAutoSyncEnabled()), FormatError);
}

}  // namespace
}  // namespace orvanta::app
