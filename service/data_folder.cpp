#include "service/data_folder.h"

#include <cstdlib>

#include "platform/fs/folder_trust.h"

namespace orvanta::service {

std::string CommonDataFolder() {
  const char* override_folder = std::getenv("ORVANTA_COMMON_DATA");
  const std::string common = override_folder != nullptr && *override_folder != '\0' ? override_folder : "/var/lib";
  return common + "/OrvantaFamilyPackage";
}

std::string AccountDatabasePath(const std::string& folder, const std::string& sid) {
  return folder + "/" + sid + ".sqlite3";
}

bool IsTrustedDataFolder(const std::string& folder) { return platform::IsProtectedFolder(folder); }

}  // namespace orvanta::service
