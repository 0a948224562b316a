#include "app/childtrack/emergency_settings.h"
#include "app/support/app_errors.h"
#include "platform/engine/method_channel.h"

namespace orvanta::app {
namespace {

OrvantaMessenger*& messenger() {
  static OrvantaMessenger* current = nullptr;
  return current;
}

}  // namespace

void DeviceInfoHelper::useMessenger(OrvantaMessenger* next) {
  messenger() = next;
}

QCoro::Task<> DeviceInfoHelper::updateToggleToNative(QString key, bool value) {
  const std::string method = "setToggle";
  if (!messenger()) {
    throw StateError(QStringLiteral("No implementation found for method %1 on channel %2")
                         .arg(QString::fromStdString(method), QLatin1String(kChannel)));
  }
  const engine::MethodChannel channel(messenger(), kChannel);
  engine::Json arguments = engine::Json::object();
  arguments["key"] = key.toStdString();
  arguments["value"] = value;
  const engine::MethodResult result = co_await channel.invokeMethod(method, arguments);
  if (result.isError()) {
    throw StateError(QString::fromStdString(result.errorCode() + ": " + result.errorMessage()));
  }
}

}  // namespace orvanta::app
