#include "platform/process/environment.h"

#include <stdlib.h>

#include <cstring>

#include "platform/crypto/crypto.h"

namespace orvanta::platform {

std::optional<std::string> TakeEnvironmentSecret(const char* name) {
  char* value = ::getenv(name);
  std::optional<std::string> taken;
  if (value != nullptr) {
    taken.emplace(value);
    Wipe(value, std::strlen(value));
  }
  ::unsetenv(name);
  return taken;
}

}  // namespace orvanta::platform
