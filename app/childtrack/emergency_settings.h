#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

struct OrvantaMessenger;

namespace orvanta::app {

// One emergency setting of the phone side, kept as a truth value in the preferences.
struct EmergencyToggle {
  QString icon;  // name in the app's icon set
  QString title;
  QString description;
  bool defaultValue = false;
  QString group;  // "", "Camera", "communication", "tracking" or "geofencing"

  // "permission_" + the title with spaces as "_", lower-cased.
  QString preferenceKey() const;
};

class EmergencySettingsManager {
 public:
  static const QList<EmergencyToggle>& _defaultSettings();
  // Pushes every setting's stored value (or its default) to the native side, in order, then
  // the tracking block while one runs; the first failed push ends it with that error.
  static QCoro::Task<> restoreAllTogglesToNative();
};

// Carries values to the phone app's native side over the channel "com.brindle.flashlight".
class DeviceInfoHelper {
 public:
  static constexpr const char* kChannel = "com.brindle.flashlight";

  // Invokes "setToggle" with {"key", "value"} and waits for the answer; StateError when the
  // native side does not answer it (as on the desktop, where nothing implements the channel).
  static QCoro::Task<> updateToggleToNative(QString key, bool value);

  // The engine messenger the channel goes through; set once the app's view exists.
  static void useMessenger(OrvantaMessenger* messenger);
};

}  // namespace orvanta::app
