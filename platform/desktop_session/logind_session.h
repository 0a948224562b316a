#pragma once

#include <memory>

#include "platform/desktop_session/desktop_session.h"

namespace orvanta::platform {

// This process's login session as logind reports it over the system bus (State and
// LockedHint). Without a reachable logind, or for a process outside any session, the session
// counts as active and unlocked: nothing says otherwise.
class LogindSession final : public SessionState {
 public:
  LogindSession();
  ~LogindSession() override;
  LogindSession(const LogindSession&) = delete;
  LogindSession& operator=(const LogindSession&) = delete;

  bool ActiveAndUnlocked() override;
  bool LockSession() override;

 private:
  struct Bus;
  std::unique_ptr<Bus> bus_;
};

}  // namespace orvanta::platform
