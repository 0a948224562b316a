#include "service/host/service_host.h"

#include <memory>
#include <string>

#include "platform/fs/files.h"
#include "platform/log/log.h"
#include "platform/service_host/service_manager.h"
#include "platform/service_host/service_pid_file.h"
#include "service/client/pipe_client.h"
#include "service/enrollment/data_folder.h"
#include "service/enrollment/enrollment.h"
#include "service/enrollment/enrollment_server.h"
#include "service/host/service_account.h"
#include "service/host/stop_event.h"
#include "service/relay/bridge_process.h"
#include "service/server/pipe_server.h"

namespace orvanta::service {
namespace {

constexpr int kServiceOpenFailed = 110;

// Fills the service account from the data folder; false when no account came.
bool FindEnrolledAccount(const platform::Event& stop) {
  const std::string folder = CommonDataFolder();
  std::string sid = ReadEnrolledSid(folder);
  if (sid.empty()) {
    platform::LogInfo("service", "no account enrolled yet: waiting on the enrollment pipe");
    sid = RunEnrollmentServer(folder, stop);
  }
  if (sid.empty()) return false;
  ServiceAccountSid() = sid;
  ServiceDatabasePath() = AccountDatabasePath(folder, sid);
  return true;
}

// Finds the account (waiting for its enrollment when there is none), starts the bridge and
// runs the request server. 0 after a normal end or a stop during the enrollment wait.
int ServeEnrolledAccount(const platform::Event& stop) {
  if (ServiceAccountSid().empty() && !FindEnrolledAccount(stop))
    return stop.IsSet() ? 0 : kServiceOpenFailed;
  // The bridge writes a fresh pairing state; one left from an earlier run is stale.
  platform::RemoveFile(ServiceDatabasePath() + ".pair.json");
  std::unique_ptr<platform::ProcessGroupJob> bridge = StartBridgeProcess(ServiceDatabasePath());
  const bool served =
      RunPipeServer(ServiceAccountSid(), ServiceDatabasePath(), kMainPipeName, stop);
  bridge.reset();
  return served ? 0 : kServiceOpenFailed;
}

}  // namespace

int RunServiceHost() {
  if (!platform::StartedByServiceManager()) {
    platform::LogError("service", "not started: --service runs only under the service manager");
    return 1;
  }
  const platform::Event* stop = CreateStopEvent();
  if (stop == nullptr || !InstallConsoleControlHandler()) return 1;
  platform::WriteServicePidFile();
  // Running at once, so a stop is taken also while waiting for enrollment.
  platform::NotifyServiceManager("READY=1");
  platform::LogInfo("service", "started");
  const int code = ServeEnrolledAccount(*stop);
  platform::LogInfo("service", "stopped with code " + std::to_string(code));
  platform::NotifyServiceManager("STOPPING=1");
  platform::RemoveServicePidFile();
  return code;
}

}  // namespace orvanta::service
