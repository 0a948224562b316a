#pragma once

#include <QCoroTask>
#include <QString>

#include "app/support/json.h"

struct OrvantaMessenger;

namespace orvanta::app {

// A method channel to the phone app's native side, through the engine's messenger. Nothing
// answers these channels on the desktop: every call there fails with MissingPluginError.
class HostChannel {
 public:
  static constexpr const char* kFlashlight = "com.brindle.flashlight";
  static constexpr const char* kScreenSleep = "org.tandemboard.brindle/screen_sleep";

  explicit HostChannel(QString name) : name_(std::move(name)) {}
  static HostChannel flashlight() { return HostChannel(QLatin1String(kFlashlight)); }
  static HostChannel screenSleep() { return HostChannel(QLatin1String(kScreenSleep)); }

  const QString& name() const { return name_; }

  // The native side's answer (null for none). PlatformError when it answers with an error,
  // MissingPluginError when nothing answers the channel or no messenger is set.
  QCoro::Task<Json> invokeMethod(QString method, Json arguments = nullptr) const;

  // The messenger of the app's view; none (the start value) makes every call fail as missing.
  static void useMessenger(OrvantaMessenger* messenger);

 private:
  QString name_;
};

// The phone's IANA time-zone name from "getIanaTimezone"; "UTC" when the call fails or
// answers nothing or an empty text.
QCoro::Task<QString> ianaTimezoneOrUtc();

}  // namespace orvanta::app
