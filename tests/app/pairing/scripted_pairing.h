#pragma once

#include <utility>
#include <vector>

#include "app/family/dashboard/linking/pairing_dialog_state.h"
#include "tests/support/app/release_gate.h"

namespace orvanta::testing {

// The pairing operation, scripted: each call is recorded (true for a regeneration) and answered
// with `state`, or with `regenerationReply`; with `hold` set it waits for release().
class ScriptedPairing {
 public:
  app::Json state = app::Json::object();
  app::Json regenerationReply = app::Json::parse(R"({"configured":true,"requested":true})");
  std::vector<bool> calls;
  bool hold = false;

  app::PairingDialogState::PairingOperation operation() {
    return [this](bool regenerate) -> QCoro::Task<app::Json> {
      calls.push_back(regenerate);
      if (hold) co_await gate_;
      app::Json answer = regenerate ? regenerationReply : state;
      co_return answer;
    };
  }
  void release() {
    hold = false;
    gate_.release();
  }
  std::vector<bool> takeCalls() { return std::exchange(calls, {}); }

 private:
  ReleaseGate gate_;
};

// A pairing state with the bridge connected and an invitation expiring at `expiresAt`.
inline app::Json connectedState(std::int64_t expiresAt, bool paired = false) {
  return app::Json::parse(
      R"({"connected":true,"paired":)" + std::string(paired ? "true" : "false") +
      R"(,"deviceId":"PC-7","invite":"inv1","expiresAt":)" + std::to_string(expiresAt) + "}");
}

}  // namespace orvanta::testing
