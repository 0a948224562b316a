#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

namespace orvanta::app {

// The phone's push-messaging platform, which hands out this device's push token. The desktop
// has none: its form fails every request with a PlatformError; tests install another.
class PushMessaging {
 public:
  virtual ~PushMessaging() = default;
  // This device's push token; none when the platform has none to give.
  virtual QCoro::Task<std::optional<QString>> getToken() = 0;
  // Takes the pushes sent to `topic` from now on.
  virtual QCoro::Task<> subscribeToTopic(QString topic) = 0;

  static PushMessaging& current();
  // Installs `platform` for the process; nullptr restores this platform's. Tests only.
  static void set(PushMessaging* platform);
};

class FirebaseService {
 public:
  // The push token is also the phone's relay id.
  static constexpr const char* kTokenKey = "fcm_token";

  // Stores the push platform's token under "fcm_token"; nothing is stored when it gives none.
  // Its failure (always, on the desktop) reaches the caller before anything is stored.
  static QCoro::Task<> saveFCMToken();
};

// The push-messaging core's options for one platform.
struct FirebaseOptions {
  QString apiKey;
  QString appId;
  QString messagingSenderId;
  QString projectId;
};

class DefaultFirebaseOptions {
 public:
  // UnsupportedError "DefaultFirebaseOptions are not supported for this platform.": the
  // desktop has no push options.
  static const FirebaseOptions& currentPlatform();
};

}  // namespace orvanta::app
