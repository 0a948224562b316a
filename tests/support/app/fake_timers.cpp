/*
 * Replaces the app's timers with entries in a list that fire only when a test advances the fake
 * clock. The list and the timer handle given to the app share each entry, so cancelling or
 * dropping the handle is seen by the next search.
 */
#include "tests/support/app/fake_timers.h"

#include <algorithm>

#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

// Work posted by a firing may post more (a resumed coroutine's next step); a few rounds let
// chains of such steps finish.
void settle() {
  for (int round = 0; round < 8; ++round) drainEvents();
}

class FakeTimer : public app::AppTimer {
 public:
  explicit FakeTimer(std::shared_ptr<FakeTimers::Entry> entry) : entry_(std::move(entry)) {}
  ~FakeTimer() override { cancel(); }
  bool isActive() const override { return entry_->active && entry_->receiver; }
  void cancel() override { entry_->active = false; }

 private:
  std::shared_ptr<FakeTimers::Entry> entry_;
};

}  // namespace

FakeTimers::FakeTimers() {
  app::TimerSource::set(this);
}

FakeTimers::~FakeTimers() {
  app::TimerSource::set(nullptr);
}

std::unique_ptr<app::AppTimer> FakeTimers::start(std::chrono::milliseconds interval, bool repeating,
                                                 QObject* receiver, std::function<void()> onFire) {
  auto entry = std::make_shared<Entry>();
  // A negative interval is treated as 0, due at once; cast unsigned, it would lie far in the
  // future.
  entry->interval = static_cast<std::uint64_t>(std::max<std::int64_t>(interval.count(), 0));
  entry->due = clock_.TickMilliseconds() + entry->interval;
  entry->repeating = repeating;
  entry->order = started_++;
  entry->receiver = receiver;
  entry->onFire = std::move(onFire);
  entries_.push_back(entry);
  return std::make_unique<FakeTimer>(entry);
}

std::shared_ptr<FakeTimers::Entry> FakeTimers::nextDue(std::uint64_t until) const {
  std::shared_ptr<Entry> best;
  for (const auto& entry : entries_) {
    if (!entry->active || !entry->receiver || entry->due > until) continue;
    // Timers due at the same tick fire in the order they were started.
    if (!best || entry->due < best->due || (entry->due == best->due && entry->order < best->order))
      best = entry;
  }
  return best;
}

void FakeTimers::advance(std::chrono::milliseconds by) {
  const std::uint64_t until = clock_.TickMilliseconds() + static_cast<std::uint64_t>(by.count());
  settle();
  // Searched afresh after each firing, since a callback may start or cancel timers.
  while (const auto entry = nextDue(until)) {
    clock_.Advance(entry->due - clock_.TickMilliseconds());
    if (entry->repeating) {
      // A repeating timer moves on by at least 1 ms; with a step of 0 it would stay due and this
      // loop would never end.
      entry->due += std::max<std::uint64_t>(entry->interval, 1);
    } else {
      entry->active = false;
    }
    const auto onFire = entry->onFire;  // the callback may drop its own timer
    onFire();
    settle();
  }
  clock_.Advance(until - clock_.TickMilliseconds());
  // Removed only after the loop, so callbacks never run during the removal.
  std::erase_if(entries_, [](const auto& entry) { return !entry->active || !entry->receiver; });
  settle();
}

int FakeTimers::activeCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) {
    return entry->active && entry->receiver;
  }));
}

}  // namespace orvanta::testing
