#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

namespace orvanta::app {

// The phone platform's account sign-in with access to the account's cloud drive. The platform
// form (platformDriveSignIn) has no implementation on this platform: every call fails as a
// missing plug-in does.
class DriveSignIn {
 public:
  // A sign-in gives the account's name, a sign-out or a failed sign-in none.
  using AccountListener = std::function<void(std::optional<QString> account)>;

  virtual ~DriveSignIn() = default;
  // Starts the sign-in; `onAccount` hears every change of the signed-in account.
  virtual QCoro::Task<> initialize(AccountListener onAccount) = 0;
  // Whether this device can sign in at all.
  virtual QCoro::Task<bool> canAuthenticate() = 0;
  // Signs in with the user and asks for drive access; true when both were granted.
  virtual QCoro::Task<bool> signInWithDriveScope() = 0;
  // The HTTP headers that authorise drive requests for the signed-in account; none without one.
  virtual QCoro::Task<std::optional<QMap<QByteArray, QByteArray>>> driveAuthHeaders() = 0;
};

DriveSignIn& platformDriveSignIn();

// The facility every caller uses; the platform form unless another was installed.
DriveSignIn& currentDriveSignIn();
void setCurrentDriveSignIn(DriveSignIn* signIn);

}  // namespace orvanta::app
