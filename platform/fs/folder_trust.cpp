#include "platform/fs/folder_trust.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/identity/identity.h"

namespace orvanta::platform {

std::string CommonApplicationDataFolder() {
  const char* override_folder = std::getenv("ORVANTA_COMMON_DATA");
  return override_folder != nullptr && *override_folder != '\0' ? override_folder : "/var/lib";
}

bool IsProtectedFolder(const std::string& path, OthersMay others) {
  struct stat st {};
  // lstat: a link to a good folder is still a link someone could point elsewhere.
  if (path.empty() || ::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (st.st_uid != 0 && st.st_uid != ::geteuid()) {
    const std::optional<uid_t> service = ServiceAccountUid();
    if (!(service && *service == st.st_uid)) return false;
  }
  const mode_t refused = others == OthersMay::kEnter ? (S_IWGRP | S_IWOTH) : (S_IWGRP | S_IRWXO);
  return (st.st_mode & refused) == 0;
}

bool MakePrivateFolder(const std::string& path) {
  if (path.empty()) return false;
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace orvanta::platform
