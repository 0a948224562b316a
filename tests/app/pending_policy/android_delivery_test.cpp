/*
 * Delivers one policy command straight to a simulated phone behind a relay peer and compares how
 * the delivery ends, then inspects the frames the peer received. The policy queue is not involved:
 * the tests call the delivery step directly, so an outcome here is that of a single attempt.
 */
#include "tests/app/pending_policy/pending_policy_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

using app::DesktopDeviceStore;
using app::Json;
using Phone = RelayPeer::Phone;

class AndroidDeliveryTest : public PendingPolicyTest {
 protected:
  // The result or the error thrown becomes a value that can be compared, so success and failures
  // fit in one table.
  Outcome deliver() {
    const Json command = {{"type", "push_parent_pin"}, {"childId", "phone-1"},
                          {"commandId", "cmd-1"},      {"timestamp", 5},
                          {"newPinHash", "h"},         {"selectedDeviceOnly", true}};
    return outcomeOf(DesktopDeviceStore::_deliverAndroidPolicy(phone_, command));
  }
};

TEST_F(AndroidDeliveryTest, EndsAsThePhoneAnswers) {
  const std::pair<Phone, Outcome> cases[] = {
      {Phone::kAcknowledges, okOutcome()},
      {Phone::kAcknowledgesLate, okOutcome()},
      {Phone::kSilent, timeoutError()},
      {Phone::kDrops, stateError("Android policy acknowledgement missing")},
      {Phone::kSendsGarbage, formatError()},
  };
  for (const auto& [behaviour, outcome] : cases) {
    peer_->setPhone(QStringLiteral("phone-1"), behaviour);
    EXPECT_EQ(deliver(), outcome) << static_cast<int>(behaviour);
  }
  // The failed deliveries must close their connections too, and the count below allows one
  // connection per case, so a failure is not retried within the delivery.
  EXPECT_EQ(peer_->waitUntilNoneOpen(), 0);
  EXPECT_EQ(peer_->connectionsSeen(), static_cast<int>(std::size(cases)));
}

TEST_F(AndroidDeliveryTest, RegistersAsTheDesktopParentOnTheKeyedEndpoint) {
  peer_->setPhone(QStringLiteral("phone-1"), Phone::kAcknowledges);
  ASSERT_EQ(deliver(), okOutcome());
  const QString adminId = runTask(DesktopDeviceStore::getOrCreateAdminId());
  const auto& received = peer_->received();
  // The order matters: the desktop registers itself, then names itself as parent of the phone, and
  // only then sends the policy.
  ASSERT_EQ(received.size(), 3);
  EXPECT_EQ(received[0].path, QStringLiteral("/"));
  // %2B, %2F and %3D stand for +, / and =. Left bare in a query, a plus could be read as a space
  // and the key would no longer match.
  EXPECT_EQ(received[0].query, QStringLiteral("authKey=peer%2Bkey%2Fwith%3Dsigns"));
  EXPECT_EQ(received[0].frame,
            (Json{{"type", "register"}, {"deviceId", adminId.toStdString()}, {"role", "parent"}}));
  EXPECT_EQ(received[1].frame, (Json{{"type", "register_parent"},
                                     {"childId", "phone-1"},
                                     {"parentId", adminId.toStdString()},
                                     {"parentName", "Desktop Admin"}}));
  EXPECT_EQ(received[2].frame["commandId"], "cmd-1");
}

}  // namespace
}  // namespace orvanta::testing
