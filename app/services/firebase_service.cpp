#include "app/services/firebase_service.h"

#include <atomic>

#include "app/support/app_errors.h"
#include "app/support/legacy_preferences.h"

namespace orvanta::app {
namespace {

[[noreturn]] void notSetUp() {
  throw PlatformError(QStringLiteral("no-app"),
                      QStringLiteral("The push-messaging platform is not set up on this device"));
}

class DesktopPushMessaging : public PushMessaging {
 public:
  QCoro::Task<std::optional<QString>> getToken() override {
    notSetUp();
    co_return std::nullopt;
  }
  QCoro::Task<> subscribeToTopic(QString) override { co_return notSetUp(); }
};

std::atomic<PushMessaging*> installed{nullptr};

}  // namespace

PushMessaging& PushMessaging::current() {
  static DesktopPushMessaging desktop;
  PushMessaging* platform = installed.load();
  return platform ? *platform : desktop;
}

void PushMessaging::set(PushMessaging* platform) {
  installed.store(platform);
}

QCoro::Task<> FirebaseService::saveFCMToken() {
  const std::optional<QString> token = co_await PushMessaging::current().getToken();
  if (token) LegacyPreferences::setString(QLatin1String(kTokenKey), *token);
}

const FirebaseOptions& DefaultFirebaseOptions::currentPlatform() {
  throw UnsupportedError(
      QStringLiteral("DefaultFirebaseOptions are not supported for this platform."));
}

}  // namespace orvanta::app
