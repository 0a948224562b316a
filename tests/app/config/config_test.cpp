#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/backend/api_info.h"
#include "app/backend/app_config.h"
#include "app/backend/config_asset.h"
#include "app/support/app_errors.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

class ConfigTest : public ::testing::Test {
 protected:
  void useAssetFolder(const QString& envText, bool write) {
    AppSettings settings = AppConfig::current();
    settings.assetFolder = folder_.file(QStringLiteral("assets"));
    settings.relayAccessKey = QStringLiteral("k+y/with=signs");
    folder_.setSettings(settings);
    QDir().mkpath(settings.assetFolder);
    if (!write) return;
    QFile file(settings.assetFolder + QStringLiteral("/.env"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(envText.toUtf8());
  }

  testing::ScratchAppFolder folder_;
};

TEST_F(ConfigTest, DefaultsAreTheDocumentedValues) {
  const AppSettings s = AppConfig::defaults();
  EXPECT_EQ(s.sealingKey, QStringLiteral("Kv3RplWnq8TbXo2MsHd5JfGc7Ye4NaZu"));
  EXPECT_EQ(s.sealingIv, QStringLiteral("tw42k7m3p86zq1r5"));
  EXPECT_EQ(s.pinHashKey, QStringLiteral("QuillMarshVexa_48Tokens_Drifty%%"));
  EXPECT_EQ(s.pinHashSaltPrefix, QStringLiteral("bry_hollow_grit_w4:"));
  EXPECT_EQ(s.windowsFamilyRelayUrl,
            QStringLiteral("wss://") + s.relayHost + QStringLiteral("/windows-family"));
}

TEST_F(ConfigTest, EnvironmentOverridesADefault) {
  qputenv("ORVANTA_RELAY_HOST", "relay.test.invalid");
  const AppSettings s = AppConfig::defaults();
  qunsetenv("ORVANTA_RELAY_HOST");
  EXPECT_EQ(s.relayHost, QStringLiteral("relay.test.invalid"));
  EXPECT_EQ(s.windowsFamilyRelayUrl, QStringLiteral("wss://relay.test.invalid/windows-family"));
}

TEST_F(ConfigTest, AssetLines) {
  const auto values =
      ConfigAsset::parse(QStringLiteral("# comment\n\nhostname = relay.example \napiKey=\"quoted "
                                        "value\"\nuserpass='x=y'\nnoequals\n=novalue\n"));
  EXPECT_EQ(values.value(QStringLiteral("hostname")), QStringLiteral("relay.example"));
  EXPECT_EQ(values.value(QStringLiteral("apiKey")), QStringLiteral("quoted value"));
  EXPECT_EQ(values.value(QStringLiteral("userpass")), QStringLiteral("x=y"));
  EXPECT_EQ(values.size(), 3);
}

TEST_F(ConfigTest, AuthKeyBeforeAnyLoadRaises) {
  EXPECT_TRUE(ApiInfo::sealedAuthKey().isEmpty());
  EXPECT_THROW(ApiInfo::getAuthKey(), FormatError);
}

TEST_F(ConfigTest, PreloadWithoutAssetFailsAndHoldsNoKey) {
  useAssetFolder(QString(), false);
  EXPECT_THROW(testing::runTask(ApiInfo::preloadAllValues()), StateError);
  EXPECT_TRUE(ApiInfo::sealedAuthKey().isEmpty());
}

TEST_F(ConfigTest, PreloadWithEmptyAssetFails) {
  useAssetFolder(QStringLiteral("# nothing\n"), true);
  EXPECT_THROW(testing::runTask(ApiInfo::preloadAllValues()), StateError);
  EXPECT_TRUE(ApiInfo::sealedAuthKey().isEmpty());
}

TEST_F(ConfigTest, PreloadHoldsTheConfiguredKeySealed) {
  useAssetFolder(QStringLiteral("hostname=elsewhere\napiKey=not-used\n"), true);
  testing::runTask(ApiInfo::preloadAllValues());
  EXPECT_NE(ApiInfo::sealedAuthKey(), QStringLiteral("k+y/with=signs"));
  // The asset's apiKey is not the relay access key.
  EXPECT_EQ(ApiInfo::getAuthKey(), QStringLiteral("k+y/with=signs"));
}

TEST_F(ConfigTest, ConfiguredKeyWithoutAsset) {
  useAssetFolder(QString(), false);
  ApiInfo::useConfiguredAuthKey();
  EXPECT_EQ(ApiInfo::getAuthKey(), QStringLiteral("k+y/with=signs"));
}

}  // namespace
}  // namespace orvanta::app
