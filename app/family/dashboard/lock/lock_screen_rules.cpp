#include "app/family/dashboard/lock/lock_screen_rules.h"

#include <QRegularExpression>

namespace orvanta::app {

LockStatus LockStatus::of(const Json& status) {
  LockStatus flags;
  const auto error = status.find("error");
  flags.serviceReady =
      isTrueMember(status, "online") && (error == status.end() || error->is_null());
  flags.pinReady = flags.serviceReady && isTrueMember(status, "pinConfigured");
  flags.enrollmentNeeded = isTrueMember(status, "enrollmentRequired");
  flags.setupOffered =
      flags.serviceReady && (isTrueMember(status, "pinSetupAvailable") || flags.enrollmentNeeded);
  return flags;
}

LockScreenContent lockScreenContent(const Json& status, bool loading) {
  const LockStatus flags = LockStatus::of(status);
  LockScreenContent content;
  content.heading = flags.setupOffered ? QStringLiteral("Set your Parent PIN")
                                       : QStringLiteral("Parent dashboard locked");
  const auto error = status.find("error");
  if (loading) {
    content.message = QStringLiteral("Checking Windows service…");
  } else if (error != status.end() && *error == "not_enrolled") {
    content.message = QStringLiteral("Sign in to the enrolled Windows account.");
  } else if (error != status.end() && *error == "too_large") {
    content.message = QStringLiteral("This PC has too many programs to show.");
  } else if (!isTrueMember(status, "online")) {
    content.message = QStringLiteral("The Windows service is unavailable.");
  } else if (!flags.pinReady && flags.enrollmentNeeded) {
    content.message = QStringLiteral(
        "Open Orvanta Nest from the Windows account the child uses. A parent with administrator "
        "access can enroll "
        "that account and set a Parent PIN.");
  } else if (!flags.pinReady && flags.setupOffered) {
    content.message = QStringLiteral(
        "A parent can create a PIN to protect the dashboard. Windows will ask for administrator "
        "approval.");
  } else if (!flags.pinReady) {
    content.message = QStringLiteral(
        "Parent PIN setup is unavailable. Check that the Windows service is up to date and its "
        "enrollment data is "
        "accessible.");
  } else {
    content.message =
        QStringLiteral("Enter the Parent PIN to view activity and manage this device.");
  }
  if (flags.setupOffered) {
    content.controls = LockControls::kSetup;
  } else if (flags.pinReady) {
    content.controls = LockControls::kPinEntry;
  }
  return content;
}

QString shortParentPinText() {
  return QStringLiteral("Enter at least 6 digits for Parent PIN.");
}

bool isSessionReply(const QString& reply) {
  static const QRegularExpression session(
      QRegularExpression::anchoredPattern(QStringLiteral("session [0-9a-f]{64}")));
  return session.match(reply).hasMatch();
}

QString unlockErrorText(const QString& reply) {
  if (reply == QLatin1String("wrong_pin")) return QStringLiteral("Incorrect Parent PIN.");
  if (reply == QLatin1String("pin_wait"))
    return QStringLiteral("Too many attempts. Try again in 30 seconds.");
  if (reply == QLatin1String("pin_not_set"))
    return QStringLiteral("Set a Parent PIN in Orvanta Nest.");
  if (reply.isEmpty()) return QStringLiteral("Could not reach the Windows service.");
  return QStringLiteral("Incorrect Parent PIN (") + reply + QStringLiteral(").");
}

QString setupErrorText(int exitCode) {
  if (exitCode == 0) return QString();
  if (exitCode == 2)
    return QStringLiteral("Setup was canceled. A Windows administrator must approve it.");
  return QStringLiteral("Could not open Parent PIN setup. Check the Windows service.");
}

}  // namespace orvanta::app
