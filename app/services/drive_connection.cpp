#include "app/services/drive_connection.h"

#include "app/services/google_auth_service.h"

namespace orvanta::app {
namespace {

DriveConnector& connector() {
  static DriveConnector current;
  return current;
}

std::function<bool()>& connectionProbe() {
  static std::function<bool()> probe;
  return probe;
}

}  // namespace

QCoro::Task<std::shared_ptr<Drive>> buildDriveApiBackground() {
  if (!connector()) co_return co_await GoogleAuthService::I().buildDriveApiBackground();
  co_return co_await connector()();
}

void setDriveConnector(DriveConnector replacement) {
  connector() = std::move(replacement);
}

bool hasInternetConnection() {
  return !connectionProbe() || connectionProbe()();
}

void setInternetConnection(std::function<bool()> probe) {
  connectionProbe() = std::move(probe);
}

}  // namespace orvanta::app
