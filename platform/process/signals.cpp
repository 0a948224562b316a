#include "platform/process/signals.h"

#include <signal.h>

#include <atomic>

namespace orvanta::platform {
namespace {

std::atomic<const Event*> stop_target{nullptr};

void OnStopSignal(int) {
  // Event::Set is async-signal-safe; nothing else may run here.
  if (const Event* stop = stop_target.load()) stop->Set();
}

}  // namespace

bool SetEventOnStopSignals(const Event& stop) {
  stop_target.store(&stop);
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    if (::sigaction(signal_number, &action, nullptr) != 0) return false;
  }
  return true;
}

void IgnoreBrokenPipes() {
  ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace orvanta::platform
