#include "app/support/serial_queue.h"

#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QStringList>
#include <chrono>

#include "app/support/app_errors.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

using namespace std::chrono_literals;

class SerialQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ensureCoreApplication(); }

  // An action that really suspends in the middle, so a later one could overtake it.
  auto step(QString name, int result, bool fail = false) {
    return [this, name, result, fail]() -> QCoro::Task<int> {
      log_ << name + QStringLiteral(" start");
      co_await QCoro::sleepFor(1ms);
      log_ << name + QStringLiteral(" end");
      if (fail) throw StateError(name + QStringLiteral(" failed"));
      co_return result;
    };
  }

  SerialQueue queue_;
  QStringList log_;
};

TEST_F(SerialQueueTest, ActionsRunOneAfterAnotherInCallOrder) {
  auto a = queue_.run(step(QStringLiteral("a"), 1));
  auto b = queue_.run(step(QStringLiteral("b"), 2));
  auto c = queue_.run(step(QStringLiteral("c"), 3));
  // Awaited out of order: each still gets its own result.
  EXPECT_EQ(testing::runTask(std::move(c)), 3);
  EXPECT_EQ(testing::runTask(std::move(a)), 1);
  EXPECT_EQ(testing::runTask(std::move(b)), 2);
  EXPECT_EQ(log_, QStringList({"a start", "a end", "b start", "b end", "c start", "c end"}));
}

TEST_F(SerialQueueTest, AFailedActionGivesItsErrorToItsCallerAndTheNextStillRuns) {
  auto bad = queue_.run(step(QStringLiteral("bad"), 0, true));
  auto good = queue_.run(step(QStringLiteral("good"), 7));
  try {
    testing::runTask(std::move(bad));
    ADD_FAILURE() << "the failing action reported success";
  } catch (const StateError& e) {
    EXPECT_EQ(e.text(), QStringLiteral("Bad state: bad failed"));
  }
  EXPECT_EQ(testing::runTask(std::move(good)), 7);
  EXPECT_EQ(log_, QStringList({"bad start", "bad end", "good start", "good end"}));
}

TEST_F(SerialQueueTest, AnActionThatThrowsBeforeSuspendingReleasesTheQueue) {
  auto bad = queue_.run([]() -> QCoro::Task<int> {
    throw ArgumentError(QStringLiteral("at once"));
    co_return 0;
  });
  EXPECT_THROW(testing::runTask(std::move(bad)), ArgumentError);
  EXPECT_EQ(testing::runTask(queue_.run(step(QStringLiteral("next"), 5))), 5);
}

}  // namespace
}  // namespace orvanta::app
