#include "service/host/stop_event.h"

#include <memory>

#include "platform/process/signals.h"

namespace orvanta::service {
namespace {

std::unique_ptr<platform::Event> current_stop_event;
bool handler_installed = false;

}  // namespace

const platform::Event* CreateStopEvent() {
  auto fresh = std::make_unique<platform::Event>();
  if (!fresh->Valid()) return nullptr;
  // The handler must point at the new event before the old one goes away.
  if (handler_installed) platform::SetEventOnStopSignals(*fresh);
  current_stop_event = std::move(fresh);
  return current_stop_event.get();
}

const platform::Event* StopEvent() {
  return current_stop_event.get();
}

bool InstallConsoleControlHandler() {
  if (current_stop_event == nullptr) return false;
  handler_installed = platform::SetEventOnStopSignals(*current_stop_event);
  return handler_installed;
}

}  // namespace orvanta::service
