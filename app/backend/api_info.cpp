#include "app/backend/api_info.h"

#include "app/backend/app_config.h"
#include "app/backend/config_asset.h"
#include "app/childtrack/encryptdata.h"
#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

QString& heldKey() {
  static QString key;
  return key;
}

constexpr const char* kAssetKeys[] = {"hostname",
                                      "apiKey",
                                      "userpass",
                                      "apikeychat",
                                      "iosClientId",
                                      "apikeyopenai",
                                      "userpassnoreplyorg",
                                      "userpassnoreplygmail",
                                      "apiUsername",
                                      "apiUsernamesystem",
                                      "apikeyyoutube",
                                      "channelidyoutube",
                                      "newsapi"};

}  // namespace

QString ApiInfo::getAuthKey() {
  return Encryptdata::decryptValue(heldKey());
}

QCoro::Task<QString> ApiInfo::loadedAuthKey() {
  if (heldKey().isEmpty()) {
    try {
      co_await preloadAllValues();
    } catch (const AppError&) {
      // A missing configuration asset leaves the configured key below.
    }
  }
  if (heldKey().isEmpty()) useConfiguredAuthKey();
  co_return getAuthKey();
}

QCoro::Task<> ApiInfo::preloadAllValues() {
  const auto values = ConfigAsset::load(AppConfig::current().assetFolder);
  if (!values) throw StateError(QStringLiteral("Configuration asset .env is missing or empty"));
  useConfiguredAuthKey();
  // The asset's keys are looked up and deliberately not kept: nothing here uses them.
  for (const char* key : kAssetKeys) (void)values->value(QLatin1String(key));
  co_return;
}

const QString& ApiInfo::sealedAuthKey() {
  return heldKey();
}

void ApiInfo::useConfiguredAuthKey() {
  heldKey() = Encryptdata::encryptValue(AppConfig::current().relayAccessKey);
}

void ApiInfo::resetForTesting() {
  heldKey().clear();
}

}  // namespace orvanta::app
