// A hold for scripted replies: `co_await gate` waits until the next release(); every wait begun
// before a release ends at it.
#pragma once

#include <utility>

#include "app/support/completion.h"

namespace orvanta::testing {

class ReleaseGate {
 public:
  void release() { std::exchange(next_, {}).complete(true); }
  // The wait holds the release it waits for, not the gate.
  auto operator co_await() const { return next_.operator co_await(); }

 private:
  app::Completion<bool> next_;
};

}  // namespace orvanta::testing
