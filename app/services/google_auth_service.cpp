/*
 * Signs in to the drive through the current platform sign-in and turns the result into a client
 * for drive requests. buildDriveApiBackground runs the whole path: init, the scope check, the
 * authorising headers, then a DriveRestClient over a HeaderClient. An AppError on the way becomes
 * false, nullopt or a null pointer, so callers test the result instead of catching.
 */
#include "app/services/google_auth_service.h"

#include "app/backend/app_config.h"
#include "app/services/drive_rest_client.h"
#include "app/services/drive_sign_in.h"
#include "app/support/app_errors.h"
#include "app/support/log_categories.h"

namespace orvanta::app {

GoogleAuthService& GoogleAuthService::I() {
  static GoogleAuthService* service = new GoogleAuthService;  // leaked on purpose: the process's
  return *service;
}

QCoro::Task<> GoogleAuthService::init() {
  if (initialized_) co_return;
  try {
    // The callback keeps this pointer, which stays valid because the service is never destroyed.
    co_await currentDriveSignIn().initialize(
        [this](std::optional<QString> account) { account_ = std::move(account); });
    // Set only after initialize succeeded, so a failed start is tried again by the next call.
    initialized_ = true;
  } catch (const AppError& error) {
    qCWarning(lcPhone).noquote() << "Sign-in unavailable:" << error.text();
  }
}

QCoro::Task<bool> GoogleAuthService::ensureSignedInWithDriveScope(bool allowUserInteraction) {
  try {
    if (!co_await currentDriveSignIn().canAuthenticate()) co_return false;
    if (!allowUserInteraction) co_return false;
    co_return co_await currentDriveSignIn().signInWithDriveScope();
  } catch (const AppError&) {
    co_return false;
  }
}

QCoro::Task<std::optional<QMap<QByteArray, QByteArray>>> GoogleAuthService::getDriveAuthHeaders() {
  try {
    co_return co_await currentDriveSignIn().driveAuthHeaders();
  } catch (const AppError&) {
    co_return std::nullopt;
  }
}

QCoro::Task<std::shared_ptr<HttpClient>> GoogleAuthService::buildAuthedHttpClientForDrive() {
  const auto headers = co_await getDriveAuthHeaders();
  if (!headers) co_return std::shared_ptr<HttpClient>();
  // The headers are fetched once and copied in, so this client goes on sending the same values for
  // as long as it lives.
  co_return std::make_shared<HeaderClient>(*headers, std::make_shared<PlainHttpClient>());
}

QCoro::Task<std::shared_ptr<Drive>> GoogleAuthService::buildDriveApiBackground() {
  co_await init();
  if (!co_await ensureSignedInWithDriveScope(true)) co_return std::shared_ptr<Drive>();
  const std::shared_ptr<HttpClient> client = co_await buildAuthedHttpClientForDrive();
  if (!client) co_return std::shared_ptr<Drive>();
  co_return std::make_shared<DriveRestClient>(client, QUrl(AppConfig::current().driveApiRoot));
}

}  // namespace orvanta::app
