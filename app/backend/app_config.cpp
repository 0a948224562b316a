#include "app/backend/app_config.h"

#include <QtGlobal>
#include <optional>

#include "platform/fs/files.h"

namespace orvanta::app {
namespace {

std::optional<AppSettings>& chosen() {
  static std::optional<AppSettings> settings;
  return settings;
}

QString fromEnvironment(const char* name, const QString& fallback) {
  return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : fallback;
}

}  // namespace

AppSettings AppConfig::defaults() {
  AppSettings s;
  s.relayHost = fromEnvironment("ORVANTA_RELAY_HOST", QStringLiteral("relay.orvanta-nest.example"));
  s.windowsFamilyRelayUrl =
      fromEnvironment("ORVANTA_WINDOWS_FAMILY_RELAY_URL",
                      QStringLiteral("wss://") + s.relayHost + QStringLiteral("/windows-family"));
  s.relayAccessKey = fromEnvironment("ORVANTA_RELAY_ACCESS_KEY", QString());
  s.liveLocationAccessKey = fromEnvironment("ORVANTA_LIVE_LOCATION_ACCESS_KEY", QString());
  s.pushHost = fromEnvironment("ORVANTA_PUSH_HOST", QStringLiteral("push.orvanta-nest.example"));
  s.driveApiRoot =
      fromEnvironment("ORVANTA_DRIVE_API_ROOT", QStringLiteral("https://www.googleapis.com"));
  s.sealingKey =
      fromEnvironment("ORVANTA_SEALING_KEY", QStringLiteral("Kv3RplWnq8TbXo2MsHd5JfGc7Ye4NaZu"));
  s.sealingIv = fromEnvironment("ORVANTA_SEALING_IV", QStringLiteral("tw42k7m3p86zq1r5"));
  s.pinHashKey =
      fromEnvironment("ORVANTA_PIN_HASH_KEY", QStringLiteral("QuillMarshVexa_48Tokens_Drifty%%"));
  s.pinHashSaltPrefix =
      fromEnvironment("ORVANTA_PIN_HASH_SALT_PREFIX", QStringLiteral("bry_hollow_grit_w4:"));
  s.protectedDomain =
      fromEnvironment("ORVANTA_PROTECTED_DOMAIN", QStringLiteral("orvanta-nest.example"));
  s.downloadPage = fromEnvironment("ORVANTA_DOWNLOAD_PAGE",
                                   QStringLiteral("https://orvanta-nest.example/download"));
  s.assetFolder =
      fromEnvironment("ORVANTA_ASSET_FOLDER", QString::fromStdString(platform::ProgramFolder()) +
                                                  QStringLiteral("/data/assets"));
  s.tileUrlTemplate = fromEnvironment(
      "ORVANTA_TILE_URL", QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"));
  return s;
}

const AppSettings& AppConfig::current() {
  auto& settings = chosen();
  if (!settings) settings = defaults();
  return *settings;
}

void AppConfig::set(const AppSettings& settings) {
  chosen() = settings;
}

void AppConfig::reset() {
  chosen().reset();
}

}  // namespace orvanta::app
