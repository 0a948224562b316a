#include <gtest/gtest.h>

#include <QProcess>
#include <QSet>

#include "app/family/phone/relay_outbox.h"
#include "app/support/legacy_preferences.h"
#include "tests/app/phone_relay/phone_relay_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::Json;

class OutboxTest : public PhoneRelayTest {
 protected:
  static QString item(const Json& message) { return QString::fromStdString(message.dump()); }
  void store(const QStringList& items) {
    app::LegacyPreferences::setStringList("family_ws_offline_outbox_v1", items);
  }
};

TEST_F(OutboxTest, TheFlushDropsWhatNeedsTheSelectedDeviceFlagAndSendsTheRestUnchanged) {
  const QString pinWithout =
      item({{"type", "push_parent_pin"}, {"childId", kChildToken}, {"newPinHash", "h1"}});
  const QString pinWith =
      item({{"type", "push_parent_pin"}, {"newPinHash", "h2"}, {"selectedDeviceOnly", true}});
  const QString zoneWithout =
      item({{"type", "safe_zone_sync"}, {"zoneId", "z1"}, {"radiusM", 150.5}});
  const QString downtimeWithout = item({{"type", "set_downtime_schedule"}, {"enabled", true}});
  const QString downtimeNotTrue =
      item({{"type", "set_downtime_schedule"}, {"selectedDeviceOnly", 1}});
  const QString downtimeWith =
      item({{"type", "set_downtime_schedule"}, {"selectedDeviceOnly", true}});
  const QString lock =
      "{\"type\":\"lock_phone\",  \"timestamp\":5.0}";  // sent as stored, spaces too
  store({pinWithout, pinWith, zoneWithout, "not json", downtimeWithout, downtimeNotTrue,
         downtimeWith, lock, "[1]"});
  becomeChild();
  ASSERT_TRUE(connect());
  const auto frames = framesOf(1, 6);
  ASSERT_EQ(frames.size(), 6);
  QStringList texts;
  for (const RelayPeer::Received& r : peer_->received()) texts.append(r.text);
  EXPECT_EQ(texts.mid(1), (QStringList{pinWith, zoneWithout, downtimeWith, lock, "[1]"}));
  EXPECT_TRUE(outbox().isEmpty());
}

TEST_F(OutboxTest, AnEntryQueuedWhileOfflineStaysUntilSentAndIsSentOnce) {
  becomeChild();
  relayUnreachable();
  send({{"type", "family_chat_message"}, {"commandId", "m1"}, {"message", "one"}});
  send({{"type", "set_app_kill_switch"}, {"commandId", "k1"}});    // not kept
  send({{"type", "family_policy_applied"}, {"commandId", "a1"}});  // not kept either
  ASSERT_EQ(outbox().size(), 1);
  relayReachable();
  ASSERT_TRUE(connect());
  QStringList flushedAgain;
  EXPECT_TRUE(app::RelayOutbox::flush([&](const QString& text) {
    flushedAgain.append(text);
    return true;
  }));
  EXPECT_TRUE(flushedAgain.isEmpty());  // a second flush finds nothing left
  drainEvents();
  EXPECT_EQ(typesOf(framesOf(1, 2)), (QStringList{"register", "family_chat_message"}));
  EXPECT_FALSE(waitUntil([&] { return peer_->familyFramesOf(1).size() > 2; }, 300));
}

TEST_F(OutboxTest, AProcessKilledInTheMiddleOfItsFlushKeepsEveryEntryNotYetSent) {
  // Large entries make the flush take long enough to be cut off in the middle.
  QStringList items;
  for (int i = 0; i < 100; ++i) {
    items.append(item({{"type", "family_chat_message"},
                       {"commandId", "m" + std::to_string(i)},
                       {"message", std::string(150000, static_cast<char>('a' + i % 26))}}));
  }
  store(items);
  app::LegacyPreferences::setString("fcm_token", kChildToken);
  app::LegacyPreferences::setString("brindle_family_app_role", "child");

  QProcess child;
  child.start(QStringLiteral(OUTBOX_FLUSH_CHILD),
              {folder_.path(), peer_->host(), RelayPeer::authorityFile()});
  ASSERT_TRUE(child.waitForStarted());
  ASSERT_TRUE(waitUntil([&] { return peer_->familyFramesOf(1).size() >= 6; }, 20000));
  child.kill();
  child.waitForFinished();
  ASSERT_EQ(peer_->waitUntilNoneOpen(), 0);

  QSet<QString> received;
  for (const Json& frame : peer_->familyFramesOf(1)) {
    if (frame.is_object() && frame.value("type", "") == "family_chat_message")
      received.insert(QString::fromStdString(frame.dump()));
  }
  app::LegacyPreferences::reload();
  const QStringList stored = outbox();
  const QSet<QString> kept(stored.begin(), stored.end());
  int unsent = 0;
  for (const QString& entry : items) {
    if (received.contains(entry)) continue;
    ++unsent;
    EXPECT_TRUE(kept.contains(entry)) << "lost an entry that never went out";
  }
  EXPECT_GT(unsent, 0) << "the flush ended before the kill: nothing was tested";
}

}  // namespace
}  // namespace orvanta::testing
