#include "app/childtrack/emergency_settings.h"

#include "app/support/legacy_preferences.h"

namespace orvanta::app {

QString EmergencyToggle::preferenceKey() const {
  return (QStringLiteral("permission_") +
          QString(title).replace(QLatin1Char(' '), QLatin1Char('_')))
      .toLower();
}

const QList<EmergencyToggle>& EmergencySettingsManager::_defaultSettings() {
  static const QList<EmergencyToggle> settings = {
      {"notifications_off", "Silent Alert Mode",
       "Send emergency alert silently without vibration or sound", false, ""},
      {"mic", "Recording in Emergency",
       "Ask for video recording when sending emergency alert from the app or SOS widget.", false,
       "Camera"},
      {"surround_sound", "Enable Siren in Emergency", "Play loud siren sound when triggered", true,
       ""},
      {"flashlight_on", "Enable Flashlight in Emergency", "Blink flashlight during emergencies",
       true, ""},
      {"location_pin", "Share Live Location in Emergency",
       "Send real-time location to emergency contacts", false, "communication"},
      {"block", "Block Tracking Temporarily", "Pause tracking for 1h, 2h or a day", false, ""},
      {"call", "Allow Emergency Calls", "Enable auto-call to emergency contact", true,
       "communication"},
      {"sms", "Allow Emergency SMS", "Send SOS SMS with location & alert", true, "communication"},
      {"location_pin", "Allow One Way Location Sharing",
       "Give one-way location access to a trusted contact who has your token. You won't see their "
       "location unless "
       "they share back.",
       false, "tracking"},
      {"bluetooth", "Receive SOS Alerts via BLE",
       "Allow this device to scan for BLE signals from other Orvanta Nest users nearby. If someone "
       "nearby sends an "
       "SOS alert, you'll be notified automatically when this is enabled.",
       false, "communication"},
      {"bluetooth", "Send SOS Alerts via BLE",
       "Allow this device to broadcast SOS alerts using Bluetooth Low Energy (BLE). When enabled, "
       "nearby Orvanta "
       "Nest users can detect your emergency alert signal if you trigger an SOS.",
       false, "communication"},
      {"edit_location", "Safe Zone Alerts",
       "Enable automatic SOS alerts when you enter or exit your saved Safe Zones (e.g., Home, "
       "Office, School).",
       false, "geofencing"},
  };
  return settings;
}

QCoro::Task<> EmergencySettingsManager::restoreAllTogglesToNative() {
  for (const EmergencyToggle& toggle : _defaultSettings()) {
    const QString key = toggle.preferenceKey();
    const bool value = LegacyPreferences::getBool(key).value_or(toggle.defaultValue);
    co_await DeviceInfoHelper::updateToggleToNative(key, value);
  }
  const QString duration = QStringLiteral("permission_block_tracking_duration");
  if (LegacyPreferences::getString(duration) &&
      LegacyPreferences::getString(QStringLiteral("permission_block_tracking_expires_at"))) {
    co_await DeviceInfoHelper::updateToggleToNative(duration, true);
  }
}

}  // namespace orvanta::app
