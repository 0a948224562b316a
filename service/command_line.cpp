#include "service/command_line.h"

#include <initializer_list>
#include <string_view>

#include "platform/process/package_identity.h"
#include "platform/session_control/workstation_lock.h"
#include "service/client/client_options.h"
#include "service/client/client_status.h"
#include "service/client/client_uninstall.h"
#include "service/client/configure_modes.h"
#include "service/client/elevation.h"
#include "service/client/native_messaging_host.h"
#include "service/client/pipe_client.h"
#include "service/host/console_mode.h"
#include "service/host/service_account.h"
#include "service/host/service_host.h"

namespace orvanta::service {
namespace {

// The browser extension whose native-messaging host this program is (a build setting).
constexpr std::string_view kBrowserExtensionOrigin = ORVANTA_BROWSER_EXTENSION_ORIGIN;

int RunService(int count, char** arguments, const WindowModes&) {
  if (count == 4) {
    ServiceAccountSid() = arguments[2];
    ServiceDatabasePath() = arguments[3];
  }
  return RunServiceHost();
}

int RunConsole(int, char** arguments, const WindowModes&) {
  return RunConsoleServer(arguments[2], arguments[3]);
}
int RunStatus(int count, char** arguments, const WindowModes&) {
  return RunStatusOption(count == 3 ? arguments[2] : nullptr);
}
int RunSession(int, char**, const WindowModes& windows) {
  return windows.session_agent(kMainPipeName);
}
int RunSetupParentPin(int, char**, const WindowModes&) {
  return RelaunchElevated(false);
}
int RunEnrollPackage(int, char**, const WindowModes&) {
  return RelaunchElevated(true);
}
int RunEnrollmentDialog(int, char** arguments, const WindowModes& windows) {
  return RunConfigurePackageEnrollment(arguments[2], windows.parent_pin_dialog);
}
int RunParentPinDialog(int, char**, const WindowModes& windows) {
  return RunConfigureParentPin(windows.parent_pin_dialog);
}
int RunUninstallStatus(int, char**, const WindowModes&) {
  return RunUninstallStatusOption();
}
int RunVerifyUninstall(int, char**, const WindowModes&) {
  return RunVerifyUninstallOption();
}
int RunLockWorkstation(int, char**, const WindowModes&) {
  return platform::LockWorkstation() ? 0 : 1;
}

constexpr unsigned Counts(std::initializer_list<int> counts) {
  unsigned mask = 0;
  for (int count : counts) mask |= 1u << count;
  return mask;
}

struct Mode {
  std::string_view option;
  unsigned counts;  // bit n set: accepted with n arguments
  int (*run)(int count, char** arguments, const WindowModes& windows);
};

// Options compare byte for byte: no other case, prefix or "=value" form. The request options
// of the client come from their own table, checked after these and before the lock.
constexpr Mode kModes[] = {
    {"--service", Counts({2, 4}), RunService},
    {"--console", Counts({4}), RunConsole},
    {"--status", Counts({2, 3}), RunStatus},
    {"--session", Counts({2}), RunSession},
    {"--setup-parent-pin", Counts({2}), RunSetupParentPin},
    {"--enroll-package", Counts({2}), RunEnrollPackage},
    {"--configure-package-enrollment", Counts({3}), RunEnrollmentDialog},
    {"--configure-parent-pin", Counts({2}), RunParentPinDialog},
    {"--uninstall-status", Counts({2}), RunUninstallStatus},
    {"--verify-uninstall", Counts({2}), RunVerifyUninstall},
};

constexpr Mode kLockWorkstation = {"--lock-workstation", Counts({2}), RunLockWorkstation};

bool Accepts(const Mode& mode, std::string_view option, int count) {
  return mode.option == option && count < 32 && (mode.counts & (1u << count)) != 0;
}

}  // namespace

int DispatchCommandLine(int count, char** arguments, const WindowModes& windows) {
  if (count < 2) return platform::HasPackageIdentity() ? windows.session_agent(kMainPipeName) : 2;
  const std::string_view option = arguments[1];
  if (option == kBrowserExtensionOrigin) return RunNativeMessagingHost();
  for (const Mode& mode : kModes) {
    if (Accepts(mode, option, count)) return mode.run(count, arguments, windows);
  }
  if (const RequestOption* request = FindRequestOption(option, count))
    return RunRequestOption(*request, arguments);
  if (Accepts(kLockWorkstation, option, count))
    return kLockWorkstation.run(count, arguments, windows);
  return 2;
}

}  // namespace orvanta::service
