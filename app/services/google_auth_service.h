#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "app/services/drive.h"
#include "app/services/http_client.h"

namespace orvanta::app {

// The sign-in with drive access, for the phone backup's uploads: one per process.
class GoogleAuthService {
 public:
  static GoogleAuthService& I();

  // Starts the platform sign-in and follows its account, once. A sign-in facility that cannot
  // start is logged and leaves no account, so the backup then finds no drive.
  QCoro::Task<> init();
  // True when an account is signed in with drive access; false without user interaction and
  // on any error.
  QCoro::Task<bool> ensureSignedInWithDriveScope(bool allowUserInteraction = true);
  // The headers that authorise drive requests for the signed-in account; none on any error.
  QCoro::Task<std::optional<QMap<QByteArray, QByteArray>>> getDriveAuthHeaders();
  // An HTTP client that sends those headers with every request; none without them.
  QCoro::Task<std::shared_ptr<HttpClient>> buildAuthedHttpClientForDrive();
  // Signs in and gives the drive's REST client; none without a signed-in account.
  QCoro::Task<std::shared_ptr<Drive>> buildDriveApiBackground();

  const std::optional<QString>& account() const { return account_; }

 private:
  GoogleAuthService() = default;

  std::optional<QString> account_;
  bool initialized_ = false;
};

}  // namespace orvanta::app
