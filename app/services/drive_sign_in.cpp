#include "app/services/drive_sign_in.h"

#include "app/support/platform_facility.h"

namespace orvanta::app {
namespace {

constexpr const char* kChannel = "account_sign_in";

class MissingDriveSignIn : public DriveSignIn {
 public:
  QCoro::Task<> initialize(AccountListener) override {
    co_return failAsMissingPlugin(kChannel, "init");
  }
  QCoro::Task<bool> canAuthenticate() override {
    failAsMissingPlugin(kChannel, "canAccessScopes");
    co_return false;
  }
  QCoro::Task<bool> signInWithDriveScope() override {
    failAsMissingPlugin(kChannel, "authenticate");
    co_return false;
  }
  QCoro::Task<std::optional<QMap<QByteArray, QByteArray>>> driveAuthHeaders() override {
    failAsMissingPlugin(kChannel, "authorizationHeaders");
    co_return std::nullopt;
  }
};

using SignIn = PlatformFacility<DriveSignIn, MissingDriveSignIn>;

}  // namespace

DriveSignIn& platformDriveSignIn() {
  return SignIn::platform();
}

DriveSignIn& currentDriveSignIn() {
  return SignIn::current();
}

void setCurrentDriveSignIn(DriveSignIn* signIn) {
  SignIn::install(signIn);
}

}  // namespace orvanta::app
