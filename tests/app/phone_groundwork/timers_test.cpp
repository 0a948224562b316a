#include <gtest/gtest.h>

#include <QObject>
#include <memory>
#include <vector>

#include "app/support/app_timers.h"
#include "app/support/completion.h"
#include "platform/clock/clock.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/fake_timers.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

using std::chrono::milliseconds;

class FakeTimersTest : public ::testing::Test {
 protected:
  FakeTimersTest() { testing::ensureCoreApplication(); }
  std::uint64_t tick() const { return platform::CurrentClock().TickMilliseconds(); }

  testing::FakeTimers timers_;
  QObject receiver_;
  std::vector<std::uint64_t> fired_;  // the clock's tick at each firing
};

TEST_F(FakeTimersTest, OneShotFiresOnceAtItsDueTimeWithTheClockThere) {
  const std::uint64_t start = tick();
  const std::int64_t wallStart = platform::CurrentClock().UnixMilliseconds();
  auto timer = startOneShotTimer(milliseconds(5000), &receiver_, [&] { fired_.push_back(tick()); });
  timers_.advance(milliseconds(4999));
  EXPECT_TRUE(fired_.empty());
  EXPECT_TRUE(timer->isActive());
  timers_.advance(milliseconds(10000));
  EXPECT_EQ(fired_, std::vector<std::uint64_t>{start + 5000});
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(platform::CurrentClock().UnixMilliseconds(), wallStart + 14999);
}

TEST_F(FakeTimersTest, PeriodicTimersInterleaveInDueOrderUntilCancelled) {
  const std::uint64_t start = tick();
  auto every30 = startPeriodicTimer(milliseconds(30000), &receiver_,
                                    [&] { fired_.push_back(tick() - start); });
  auto once45 =
      startOneShotTimer(milliseconds(45000), &receiver_, [&] { fired_.push_back(tick() - start); });
  timers_.advance(milliseconds(90000));
  EXPECT_EQ(fired_, (std::vector<std::uint64_t>{30000, 45000, 60000, 90000}));
  every30->cancel();
  timers_.advance(milliseconds(90000));
  EXPECT_EQ(fired_.size(), 4u);
  EXPECT_EQ(timers_.activeCount(), 0);
}

TEST_F(FakeTimersTest, ATimerDiesWithItsHandleOrItsReceiver) {
  auto receiver = std::make_unique<QObject>();
  auto kept = startOneShotTimer(milliseconds(10), receiver.get(), [&] { fired_.push_back(1); });
  auto dropped = startOneShotTimer(milliseconds(10), &receiver_, [&] { fired_.push_back(2); });
  dropped.reset();
  receiver.reset();
  timers_.advance(milliseconds(100));
  EXPECT_TRUE(fired_.empty());
  EXPECT_FALSE(kept->isActive());
}

TEST_F(FakeTimersTest, ACallbackMayDropItsOwnTimerAndStartTheNext) {
  std::unique_ptr<AppTimer> timer;
  std::function<void()> again = [&] {
    fired_.push_back(tick());
    timer = startOneShotTimer(milliseconds(5000), &receiver_, again);  // replaces itself
  };
  const std::uint64_t start = tick();
  timer = startOneShotTimer(milliseconds(5000), &receiver_, again);
  timers_.advance(milliseconds(15000));
  EXPECT_EQ(fired_, (std::vector<std::uint64_t>{start + 5000, start + 10000, start + 15000}));
}

TEST_F(FakeTimersTest, DelayAndCompletionWakeTheirWaiterFromTheEventLoop) {
  bool done = false;
  // A named closure: the coroutine refers to it until it ends.
  const auto body = [&]() -> QCoro::Task<> {
    co_await delayFor(milliseconds(30000));
    done = true;
  };
  auto waiting = body();
  timers_.advance(milliseconds(29999));
  EXPECT_FALSE(done);
  timers_.advance(milliseconds(1));
  EXPECT_TRUE(done);

  const Completion<bool> completion;
  completion.complete(true);
  completion.complete(false);  // the first result stays
  EXPECT_TRUE(testing::runTask(
      [](Completion<bool> c) -> QCoro::Task<bool> { co_return co_await c; }(completion)));
}

TEST(QtTimers, FireOnTheEventLoop) {
  testing::ensureCoreApplication();
  QObject receiver;
  bool fired = false;
  auto timer = startOneShotTimer(milliseconds(1), &receiver, [&] { fired = true; });
  testing::runTask(delayFor(milliseconds(20)));
  EXPECT_TRUE(fired);
  EXPECT_FALSE(timer->isActive());
}

}  // namespace
}  // namespace orvanta::app
