#include "platform/fs/folder_trust.h"

#include <cstdlib>

#include <errno.h>
#include <sys/stat.h>

#include <optional>

#include "platform/identity/identity.h"

namespace orvanta::platform {

std::string CommonApplicationDataFolder() {
  const char* override_folder = std::getenv("ORVANTA_COMMON_DATA");
  return override_folder != nullptr && *override_folder != '\0' ? override_folder : "/var/lib";
}

bool IsProtectedFolder(const std::string& path) {
  struct stat st {};
  // lstat: a link to a good folder is still a link someone could point elsewhere.
  if (path.empty() || ::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  const std::optional<uid_t> service = ServiceAccountUid();
  if (st.st_uid != 0 && !(service && *service == st.st_uid)) return false;
  // Others may not even look in: the folder holds the rules and the pairing state.
  return (st.st_mode & (S_IWGRP | S_IRWXO)) == 0;
}

bool MakePrivateFolder(const std::string& path) {
  if (path.empty()) return false;
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace orvanta::platform
