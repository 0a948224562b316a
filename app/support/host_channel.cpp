#include "app/support/host_channel.h"

#include "app/support/app_errors.h"
#include "platform/engine/method_channel.h"

namespace orvanta::app {
namespace {

OrvantaMessenger*& messenger() {
  static OrvantaMessenger* current = nullptr;
  return current;
}

// The engine's own code for a channel nobody handles.
constexpr const char* kMissingPlugin = "missing_plugin";

}  // namespace

void HostChannel::useMessenger(OrvantaMessenger* next) {
  messenger() = next;
}

QCoro::Task<Json> HostChannel::invokeMethod(QString method, Json arguments) const {
  if (!messenger()) throw MissingPluginError(method, name_);
  const engine::MethodChannel channel(messenger(), toUtf8(name_));
  const engine::MethodResult result = co_await channel.invokeMethod(toUtf8(method), arguments);
  if (!result.isError()) co_return result.value();
  if (result.errorCode() == kMissingPlugin) throw MissingPluginError(method, name_);
  throw PlatformError(toQString(result.errorCode()), toQString(result.errorMessage()),
                      result.errorDetails());
}

QCoro::Task<QString> ianaTimezoneOrUtc() {
  const QString utc = QStringLiteral("UTC");
  try {
    const Json answer =
        co_await HostChannel::flashlight().invokeMethod(QStringLiteral("getIanaTimezone"));
    if (answer.is_string() && !answer.get<std::string>().empty())
      co_return toQString(answer.get<std::string>());
  } catch (const AppError&) {
    // Any failure of the native side means the phone's zone is unknown.
  }
  co_return utc;
}

}  // namespace orvanta::app
