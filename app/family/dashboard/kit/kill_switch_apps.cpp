#include "app/family/dashboard/kit/kill_switch_apps.h"

#include "app/family/family_db.h"
#include "platform/clock/clock.h"

namespace orvanta::app {

QString killSwitchTriggerLabel(KillSwitchTrigger trigger) {
  switch (trigger) {
    case kOutsideAllowedHours:
      return QString::fromUtf8("Outside the app’s allowed hours");
    case kDuringBedtime:
      return QStringLiteral("During device bedtime");
    case kAppDailyLimitReached:
      return QString::fromUtf8("When the app’s daily limit is reached");
    case kDeviceDailyLimitReached:
      return QString::fromUtf8("When the device’s daily screen-time limit is reached");
  }
  return {};
}

bool isAppKillSwitchLocked(const Json& lockedUntil) {
  if (!lockedUntil.is_number_integer()) return false;
  const std::int64_t now = platform::CurrentClock().UnixMilliseconds();
  return truncatedInteger(lockedUntil, "killSwitchLockedUntil") > now;
}

bool isWindowsWhatsApp(const Json& name) {
  if (!name.is_string()) return false;
  const QString lower = toQString(name.get<std::string>()).toLower();
  return lower == QLatin1String("whatsapp.exe") || lower == QLatin1String("whatsapp.root.exe") ||
         lower == QLatin1String("whatsappbusiness.exe") ||
         lower == QLatin1String("whatsapp.business.exe");
}

bool canRestrictWindowsApp(const Json& app) {
  if (!app.is_object()) return false;
  const auto name = app.find("name");
  return isTrueMember(app, "canRestrict") && !(name != app.end() && isWindowsWhatsApp(*name));
}

KillSwitchAppList windowsKillSwitchApps(const Json& apps) {
  KillSwitchAppList result;
  if (!apps.is_array()) return result;
  for (const Json& app : apps) {
    if (!app.is_object() || !isTrueMember(app, "canRestrict")) continue;
    const auto name = app.find("name");
    if (name == app.end() || !name->is_string() || isWindowsWhatsApp(*name)) continue;
    if (name->get<std::string>() == kPhoneCompanionHost) continue;
    const QString id = toQString(name->get<std::string>());
    const auto displayName = app.find("displayName");
    const bool hasLabel = displayName != app.end() && displayName->is_string() &&
                          !displayName->get<std::string>().empty();
    const QString label = hasLabel ? toQString(displayName->get<std::string>()) : id;
    auto seen = std::find_if(result.begin(), result.end(),
                             [&](const KillSwitchApp& entry) { return entry.id == id; });
    if (seen != result.end()) {
      seen->label = label;
    } else {
      result.append({id, label});
    }
  }
  return result;
}

bool canChooseAndroidKillSwitch(const QString& packageId) {
  if (packageId.isEmpty()) return false;
  if (packageId == QLatin1String("org.tandemboard.brindle") ||
      packageId == QLatin1String("com.android.systemui") ||
      packageId == QLatin1String("com.miui.home")) {
    return false;
  }
  if (packageId.toLower().contains(QLatin1String("launcher"))) return false;
  return !isEssentialCommunicationAppPackage(packageId);
}

}  // namespace orvanta::app
