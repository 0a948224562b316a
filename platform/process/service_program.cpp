#include "platform/process/service_program.h"

#include "platform/fs/files.h"

namespace orvanta::platform {

std::string ServiceProgramPath() {
  std::string folder = ProgramFolder();
  // Never a bare name, which a process start would look up in PATH.
  if (folder.empty()) return "";
  if (folder.back() != '/') folder += '/';
  return folder + kServiceProgramFileName;
}

}  // namespace orvanta::platform
