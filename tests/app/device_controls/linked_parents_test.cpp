// The linked-parents list: its tiles from a pairing state, and when it asks for one.
#include "app/family/dashboard/device_controls/linked_parents.h"

#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QDateTime>

#include "app/support/app_errors.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

TEST(LinkedParents, TilesComeFromTheMapEntriesOfParents) {
  const qint64 linkedAt = QDateTime(QDate(2025, 3, 4), QTime(18, 5, 9, 120)).toMSecsSinceEpoch();
  const Json pairing = {
      {"connected", true},
      {"parents", Json::array({Json{{"parentId", "0123456789abcdef0123456789abcdef"},
                                    {"parentName", "Mum's phone"},
                                    {"linkedAt", linkedAt}},
                               "not a map", Json{{"parentId", 7}, {"linkedAt", "yesterday"}},
                               Json::object()})}};
  const QList<LinkedParent> expected = {
      {"Mum's phone", "Linked 2025-03-04 18:05:09.120", "0123456789abcdef0123456789abcdef", true},
      {"Parent device", "Linked", "", false},
      {"Parent device", "Linked", "", false},
  };
  EXPECT_EQ(linkedParentsOf(pairing), expected);
  EXPECT_TRUE(linkedParentsOf(Json{{"configured", true}, {"connected", false}}).isEmpty());
  EXPECT_TRUE(linkedParentsOf(Json{{"error", "locked"}}).isEmpty());
  EXPECT_TRUE(linkedParentsOf(Json{{"parents", "none"}}).isEmpty());
}

TEST(LinkedParents, FeedFetchesOnlyWhenAskedAndOnceMoreAfterARunningFetch) {
  testing::ensureCoreApplication();
  int fetches = 0;
  LinkedParentsFeed feed([&]() -> QCoro::Task<Json> {
    ++fetches;
    co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    co_return Json{{"parents", Json::array({Json{{"parentName", "P" + std::to_string(fetches)}}})}};
  });
  int changes = 0;
  QObject::connect(&feed, &LinkedParentsFeed::changed, &feed, [&] { ++changes; });
  feed.request();
  feed.request();
  feed.request();
  testing::runTask(QCoro::sleepFor(std::chrono::milliseconds(150)));
  EXPECT_EQ(fetches, 2);
  ASSERT_EQ(feed.parents().size(), 1);
  EXPECT_EQ(feed.parents()[0].title, "P2");

  // A reply for a session that ended meanwhile is dropped.
  feed.request();
  feed.clear();
  testing::runTask(QCoro::sleepFor(std::chrono::milliseconds(80)));
  EXPECT_EQ(fetches, 3);
  EXPECT_TRUE(feed.parents().isEmpty());
  EXPECT_EQ(changes, 3);
}

TEST(LinkedParents, AFailedFetchShowsNoParents) {
  testing::ensureCoreApplication();
  LinkedParentsFeed feed([]() -> QCoro::Task<Json> {
    throw StateError("no service");
    co_return Json();
  });
  feed.request();
  testing::drainEvents();
  EXPECT_TRUE(feed.parents().isEmpty());
}

}  // namespace
}  // namespace orvanta::app
