#include "service/enrollment/data_folder.h"

#include "platform/fs/folder_trust.h"

namespace orvanta::service {

std::string CommonDataFolder() {
  return platform::CommonApplicationDataFolder() + "/OrvantaFamilyPackage";
}

std::string AccountDatabasePath(const std::string& folder, const std::string& sid) {
  return folder + "/" + sid + ".sqlite3";
}

bool IsTrustedDataFolder(const std::string& folder) {
  return platform::IsProtectedFolder(folder);
}

}  // namespace orvanta::service
