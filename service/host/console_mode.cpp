#include "service/host/console_mode.h"

#include "platform/identity/identity.h"
#include "platform/log/log.h"
#include "service/client/pipe_client.h"
#include "service/host/stop_event.h"
#include "service/server/pipe_server.h"

namespace orvanta::service {

int RunConsoleServer(const std::string& database_path, const std::string& pipe_suffix) {
  const platform::Event* stop = CreateStopEvent();
  if (stop == nullptr) {
    platform::LogError("console", "not started: no stop event");
    return 1;
  }
  InstallConsoleControlHandler();
  const std::string pipe_name = std::string(kMainPipeName) + pipe_suffix;
  return RunPipeServer(platform::CurrentUserSid(), database_path, pipe_name, *stop) ? 0 : 1;
}

}  // namespace orvanta::service
