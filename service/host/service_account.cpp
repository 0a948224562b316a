#include "service/host/service_account.h"

namespace orvanta::service {

std::string& ServiceAccountSid() {
  static std::string sid;
  return sid;
}

std::string& ServiceDatabasePath() {
  static std::string path;
  return path;
}

}  // namespace orvanta::service
