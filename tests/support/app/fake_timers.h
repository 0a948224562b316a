#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/support/app_timers.h"
#include "platform/clock/fake_clock.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {

// Fake time for app code: installs a FakeClock as the current clock and itself as the timer
// source for its lifetime. Time moves only in advance(), which fires every timer that falls
// due on the way, in order, with the clock set to its due time, and lets the event loop run
// the work each firing posts.
class FakeTimers : public app::TimerSource {
 public:
  FakeTimers();
  ~FakeTimers() override;
  FakeTimers(const FakeTimers&) = delete;
  FakeTimers& operator=(const FakeTimers&) = delete;

  std::unique_ptr<app::AppTimer> start(std::chrono::milliseconds interval, bool repeating,
                                       QObject* receiver, std::function<void()> onFire) override;

  void advance(std::chrono::milliseconds by);
  platform::FakeClock& clock() { return clock_; }
  // Timers started and still active.
  int activeCount() const;

  struct Entry {
    std::uint64_t due = 0;
    std::uint64_t interval = 0;
    bool repeating = false;
    bool active = true;
    std::uint64_t order = 0;
    QPointer<QObject> receiver;
    std::function<void()> onFire;
  };

 private:
  std::shared_ptr<Entry> nextDue(std::uint64_t until) const;

  platform::FakeClock clock_;
  platform::ScopedClock scopedClock_{clock_};
  std::vector<std::shared_ptr<Entry>> entries_;
  std::uint64_t started_ = 0;
};

// Runs `task` to its end, moving `timers` on a second at a time while it waits, for at most
// `limit` of fake time; its result, or its error rethrown.
template <typename T>
T runInFakeTime(FakeTimers& timers, QCoro::Task<T> task,
                std::chrono::seconds limit = std::chrono::seconds(30)) {
  for (std::chrono::seconds passed{0}; passed < limit && !task.isReady(); ++passed) {
    drainEvents();
    timers.advance(std::chrono::seconds(1));
  }
  return runTask(std::move(task));
}

}  // namespace orvanta::testing
