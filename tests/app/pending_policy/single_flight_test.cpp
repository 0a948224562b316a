#include <QFile>

#include "app/support/app_errors.h"
#include "tests/app/pending_policy/pending_policy_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::DesktopDeviceStore;
using app::Json;

class SingleFlushTest : public PendingPolicyTest {};

TEST_F(SingleFlushTest, ACallDuringAFlushJoinsItAndALaterCallStartsANewOne) {
  runTask(DesktopDeviceStore::queueAndroidPolicy(
      phone_, Json{{"type", "set_daily_limit"}, {"limitMinutes", 90}}));
  peer_->setPhone(QStringLiteral("phone-1"), RelayPeer::Phone::kSilent);
  runTask([]() -> QCoro::Task<> {
    auto first = DesktopDeviceStore::flushPolicies();
    auto second = DesktopDeviceStore::flushPolicies();
    co_await second;
    co_await first;
  }());
  EXPECT_EQ(peer_->connectionsSeen(), 1);
  flush();
  EXPECT_EQ(peer_->connectionsSeen(), 2);
}

TEST_F(SingleFlushTest, EveryJoinerGetsTheFailureOfTheRun) {
  QFile file(queueFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[]");
  file.close();
  int failures = 0;
  auto counting = [&failures](QCoro::Task<> flushing) -> QCoro::Task<> {
    try {
      co_await flushing;
    } catch (const app::FormatError&) {
      ++failures;
    }
  };
  runTask([&]() -> QCoro::Task<> {
    auto first = counting(DesktopDeviceStore::flushPolicies());
    auto second = counting(DesktopDeviceStore::flushPolicies());
    co_await first;
    co_await second;
  }());
  EXPECT_EQ(failures, 2);
}

}  // namespace
}  // namespace orvanta::testing
