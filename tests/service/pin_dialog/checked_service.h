#pragma once

#include <optional>

#include "tests/service/client/program_run.h"
#include "tests/support/common/scratch_folder.h"

namespace orvanta::testing {

// A request server in a scratch pipe folder that passes the clients' server check: its pid is
// in the pid file, as the service host writes it when no service manager names it.
class CheckedService {
 public:
  CheckedService();
  ~CheckedService();
  CheckedService(const CheckedService&) = delete;
  CheckedService& operator=(const CheckedService&) = delete;

  bool Ready() const { return ready_; }

 private:
  ScratchFolder scratch_;
  std::optional<ConsoleServer> server_;
  bool ready_ = false;
};

}  // namespace orvanta::testing
