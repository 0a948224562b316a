#pragma once

#include <QString>

#include "app/support/json.h"

namespace orvanta::app {

// What a status reply says about the lock screen; a key counts as true only when it holds the
// JSON value true.
struct LockStatus {
  bool serviceReady = false;      // online, and no error
  bool pinReady = false;          // service ready and a Parent PIN configured
  bool enrollmentNeeded = false;  // enrollmentRequired, whatever else
  bool setupOffered = false;      // service ready, and PIN setup available or enrollment needed

  static LockStatus of(const Json& status);
};

enum class LockControls { kNone, kSetup, kPinEntry };

struct LockScreenContent {
  QString heading;
  QString message;
  LockControls controls = LockControls::kNone;
};

// The lock screen's heading, message and controls for a status and the loading flag.
LockScreenContent lockScreenContent(const Json& status, bool loading);

// Unlocking: a reply opens a session only as "session " and 64 lower-case hex digits.
inline constexpr int kMinimumParentPinLength = 6;
QString shortParentPinText();
bool isSessionReply(const QString& reply);
// The lock error for a reply of `--unlock-dashboard` that is no session.
QString unlockErrorText(const QString& reply);
// The lock error after the setup program ended with `exitCode` (1 also for a start failure);
// none for success.
QString setupErrorText(int exitCode);

}  // namespace orvanta::app
