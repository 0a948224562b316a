/*
 * Queues policies for a phone and a PC, flushes the queue against a simulated relay peer and
 * compares what was sent with what is still stored. The common rule is that an entry leaves the
 * queue when its device confirms it, and otherwise stays exactly as it was for the next flush.
 * Entries for unlinked devices or of a legacy form are the exception and are dropped unsent.
 * Scripted replies, delays and damaged device lists drive the failure paths.
 */
#include <QCoroTimer>
#include <QFile>

#include "app/support/app_errors.h"
#include "tests/app/pending_policy/pending_policy_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::DesktopDeviceStore;
using app::Json;
using Phone = RelayPeer::Phone;

// The key names the device and the kind of policy, so queueing the same kind again replaces the
// entry and does not add a second one.
const char* const kPhoneKey = "android:phone-1:set_daily_limit";
const char* const kPcKey = "windows-daily:PC-1";

class FlushTest : public PendingPolicyTest {
 protected:
  void queuePhoneLimit(int minutes = 90) {
    runTask(DesktopDeviceStore::queueAndroidPolicy(
        phone_, Json{{"type", "set_daily_limit"}, {"limitMinutes", minutes}}));
  }
  void queuePcLimit(int minutes = 120) {
    runTask(DesktopDeviceStore::queueWindowsDailyLimit(pc_, minutes, {}));
  }
  // The reply is captured by value and answers each command until the next call replaces the
  // handler.
  void answerPc(PeerReply reply) {
    peer_->onCommand = [reply](const PeerJson&) { return reply; };
  }
  QList<PeerJson> pcCommands() const {
    QList<PeerJson> commands;
    for (const auto& r : peer_->received()) {
      // Frames that are not objects are passed over before value() is called, as it throws on
      // them. The phone's registrations and policies carry other types and drop out here.
      if (r.frame.is_object() && r.frame.value("type", "") == "command") commands.append(r.frame);
    }
    return commands;
  }
};

TEST_F(FlushTest, AnEmptyQueueReadsNoDeviceListAndOpensNoConnection) {
  QFile list(folder_.file(QLatin1String(DesktopDeviceStore::kLinkedAndroidsKey) +
                          QStringLiteral(".json")));
  ASSERT_TRUE(list.open(QIODevice::WriteOnly));
  // The damaged content is there to make any read of the list show up as an exception, so a flush
  // that returns normally has not touched it.
  list.write("enc_v1:damaged");
  list.close();
  flush();
  EXPECT_EQ(peer_->connectionsSeen(), 0);
}

// Only a boolean true under result.ok counts. The text "true", a result without ok, an error,
// silence and a closed connection all leave the entry queued.
TEST_F(FlushTest, APcEntryIsRemovedOnlyWhenThePcSaysOk) {
  const std::pair<PeerReply, bool> cases[] = {
      {PeerReply::json({{"type", "result"}, {"result", {{"ok", true}}}}), true},
      {PeerReply::json({{"type", "result"}, {"result", {{"ok", false}}}}), false},
      {PeerReply::json({{"type", "result"}, {"result", {{"applied", 1}}}}), false},
      {PeerReply::json({{"type", "result"}, {"result", {{"ok", "true"}}}}), false},
      {PeerReply::json({{"type", "result"}, {"result", {{"error", "database"}}}}), false},
      {PeerReply::json({{"type", "error"}, {"error", "offline"}}), false},
      {PeerReply::silence(), false},
      {PeerReply::close(), false},
  };
  for (const auto& [reply, removed] : cases) {
    // Queueing again overwrites the entry kept by the round before, so each case starts from the
    // same single entry.
    queuePcLimit();
    const Json queued = stored()[kPcKey];
    answerPc(reply);
    flush();
    EXPECT_EQ(!stored().contains(kPcKey), removed) << reply.payload.toStdString();
    if (!removed) {
      EXPECT_EQ(stored()[kPcKey], queued);
    }
    // The peer keeps the commands of earlier rounds, so the last one belongs to this flush. Its
    // timestamp is the one stored at queueing, not the time of sending.
    const PeerJson sent = pcCommands().back();
    EXPECT_EQ(sent.dump(), (PeerJson{{"type", "command"},
                                     {"command", "set_daily_limit"},
                                     {"limitMinutes", 120},
                                     {"timestamp", queued["timestamp"]}})
                               .dump());
  }
}

TEST_F(FlushTest, APhoneEntryIsKeptUntilAcknowledgedAndRetriedWithItsFirstId) {
  queuePhoneLimit();
  const Json queued = stored()[kPhoneKey];
  for (Phone behaviour : {Phone::kSilent, Phone::kDrops, Phone::kSendsGarbage}) {
    peer_->setPhone(QStringLiteral("phone-1"), behaviour);
    flush();
    EXPECT_EQ(stored()[kPhoneKey], queued) << static_cast<int>(behaviour);
  }
  peer_->setPhone(QStringLiteral("phone-1"), Phone::kAcknowledgesLate);
  flush();
  EXPECT_FALSE(stored().contains(kPhoneKey));
  const auto policies = peer_->policiesFor(QStringLiteral("phone-1"));
  // Three failed attempts and the acknowledged one make four. All carry the id and timestamp of
  // the first queueing, so a phone that gets the policy twice can tell that it is the same one.
  ASSERT_EQ(policies.size(), 4);
  for (const PeerJson& policy : policies) {
    EXPECT_EQ(policy.dump(), (PeerJson{{"type", "set_daily_limit"},
                                       {"limitMinutes", 90},
                                       {"childId", "phone-1"},
                                       {"commandId", queued["id"]},
                                       {"timestamp", queued["timestamp"]}})
                                 .dump());
  }
}

TEST_F(FlushTest, UnlinkedLegacyAndMalformedEntries) {
  // This is a copy of the linked PC under an ID that is in no device list, so its entry has
  // nowhere to go.
  app::LinkedRemoteDevice gone = pc_;
  gone.deviceId = QStringLiteral("PC-gone");
  runTask(DesktopDeviceStore::queueWindowsDailyLimit(gone, 30, {}));
  Json policies = stored();
  policies["windows:PC-1"] = {{"platform", "windows"},
                              {"deviceId", "PC-1"},
                              {"action", "set_downtime_schedule"},
                              {"command", {{"enabled", true}}},
                              {"id", "legacy"}};
  // An entry that is no object, and below one whose command is no object, must neither stop the
  // flush nor be removed.
  policies["android:phone-1:broken"] = 7;
  policies["android:phone-1:no-command"] = {
      {"platform", "android"}, {"deviceId", "phone-1"}, {"command", 1}};
  // This writes the whole map back, so the phone's limit has to be queued afterwards. Queued
  // earlier, it would be overwritten by this copy.
  PendingProbe::store(policies);
  queuePhoneLimit();
  peer_->setPhone(QStringLiteral("phone-1"), Phone::kAcknowledges);
  flush();
  Json expectedLeft = {{"android:phone-1:broken", 7},
                       {"android:phone-1:no-command",
                        {{"platform", "android"}, {"deviceId", "phone-1"}, {"command", 1}}}};
  EXPECT_EQ(stored(), expectedLeft);
  // Only the phone's policy went out: the unlinked PC and the legacy bedtime were dropped unsent.
  EXPECT_EQ(peer_->connectionsSeen(), 1);
}

// Switching the bedtime off is a policy to deliver like any other, so enabled is false here and
// the command must still go out.
TEST_F(FlushTest, ABedtimeOfTheCurrentFormIsDelivered) {
  runTask(DesktopDeviceStore::queueWindowsBedtime(pc_, false, 1320, 420, {}));
  flush();
  EXPECT_TRUE(stored().empty());
  ASSERT_EQ(pcCommands().size(), 1);
  EXPECT_EQ(pcCommands()[0]["command"], "set_downtime_schedule");
  EXPECT_EQ(pcCommands()[0]["enabled"], false);
}

TEST_F(FlushTest, ALateConfirmationDoesNotRemoveANewerEntry) {
  queuePcLimit(120);
  // The confirmation comes after 150 ms, and the wait for a command is raised to 3000 ms so that
  // this does not count as a timeout.
  answerPc(
      PeerReply::later(150, PeerReply::json({{"type", "result"}, {"result", {{"ok", true}}}})));
  relaySettings_.command = std::chrono::milliseconds(3000);
  apply();
  // The coroutine reaches `this` through the closure, a temporary that lives until the end of this
  // statement. That is long enough because runTask() finishes the task before it returns.
  runTask([this]() -> QCoro::Task<> {
    // The flush starts at once and takes the limit of 120 with it. The 45 then replaces it under
    // the same key, and the late OK still speaks for 120. Removing by key alone would lose the 45,
    // so the entry has to be matched with what was sent.
    auto flushing = DesktopDeviceStore::flushPolicies();
    co_await DesktopDeviceStore::queueWindowsDailyLimit(pc_, 45, {});
    co_await flushing;
  }());
  EXPECT_EQ(pcCommands().size(), 1);
  EXPECT_EQ(pcCommands()[0]["limitMinutes"], 120);
  EXPECT_EQ(stored()[kPcKey]["command"]["limitMinutes"], 45);
}

TEST_F(FlushTest, EntriesAreDeliveredTogether) {
  // Each waits for its own answer; together they take one wait, not the sum.
  queuePhoneLimit();
  queuePcLimit();
  peer_->setPhone(QStringLiteral("phone-1"), Phone::kSilent);
  answerPc(PeerReply::silence());
  runTask([this]() -> QCoro::Task<> {
    auto flushing = DesktopDeviceStore::flushPolicies();
    // Both connections are open before either wait has ended.
    while (peer_->openConnections() < 2) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    co_await flushing;
  }());
  // Neither device answered, so both entries are kept.
  EXPECT_EQ(stored().size(), 2u);
}

// The list is well-formed JSON with text where a number belongs. The flush fails before it opens
// any connection, so the phone's entry is not sent either, although the damage is in the list of
// the other devices.
TEST_F(FlushTest, AnUnreadableDeviceListFailsTheFlushAndKeepsEveryEntry) {
  queuePhoneLimit();
  queuePcLimit();
  const Json before = stored();
  QFile list(folder_.file(QLatin1String(DesktopDeviceStore::kLinkedRemoteDevicesKey) +
                          QStringLiteral(".json")));
  ASSERT_TRUE(list.open(QIODevice::WriteOnly));
  list.write("[{\"deviceId\":\"PC-1\",\"screenSeconds\":\"many\"}]");
  list.close();
  EXPECT_ANY_THROW(flush());
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(peer_->connectionsSeen(), 0);
}

}  // namespace
}  // namespace orvanta::testing

namespace orvanta::testing {
namespace {

// Every message the app logs while installed.
class CapturedAppLog {
 public:
  CapturedAppLog() {
    // The text is static and outlasts each instance, so what an earlier capture left behind is
    // cleared first.
    captured().clear();
    // Qt takes a plain function pointer, so the lambda cannot capture anything and writes to the
    // static text instead.
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&,
                                          const QString& text) { captured() += text + '\n'; });
  }
  // Putting the former handler back here also covers a test that leaves early.
  ~CapturedAppLog() { qInstallMessageHandler(previous_); }
  static QString& captured() {
    static QString text;
    return text;
  }

 private:
  QtMessageHandler previous_ = nullptr;
};

TEST_F(FlushTest, AFailedDeliveryIsLoggedWithoutTheRelayKeyOrThePcToken) {
  CapturedAppLog log;
  // A refusal and a closed connection fail in different ways, and the messages of both end up in
  // the one captured text.
  for (const PeerReply& reply :
       {PeerReply::json({{"type", "result"}, {"result", {{"ok", false}}}}), PeerReply::close()}) {
    queuePcLimit();
    answerPc(reply);
    flush();
  }
  const QString& text = CapturedAppLog::captured();
  // This check gives the next two their meaning: with nothing logged, the key and the token would
  // be absent as well.
  EXPECT_TRUE(text.contains(QStringLiteral("stays queued"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QString::fromLatin1(kAccessKey))) << text.toStdString();
  EXPECT_FALSE(text.contains(pc_.token)) << text.toStdString();
}

}  // namespace
}  // namespace orvanta::testing
