/*
 * Checks the tokens that ParentPinStore gives out for the right PIN. A token is tied to one
 * session number and ends when that session unlocks again, when its time is up, when it is closed
 * with the right token or when a new PIN is saved. Each test starts from the known store made in
 * SetUp, and time moves only through clock_, so nothing has to wait.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "tests/service/pin_store/pin_store_fixture.h"

namespace orvanta::service::test {
namespace {

class DashboardSessionTest : public PinStoreFixture {
 protected:
  // The token of a new session, checked for its form.
  std::string Unlock(std::uint32_t session_id) {
    const std::string reply = store_->OpenDashboardSession(session_id, kKnownPin);
    EXPECT_TRUE(std::regex_match(reply, std::regex("session [0-9a-f]{64}"))) << reply;
    // "session " is eight characters. The size check keeps substr from throwing on a shorter
    // reply, so the failed expectation above is what gets reported.
    return reply.size() > 8 ? reply.substr(8) : std::string();
  }
  void SetUp() override { KnownStore(); }
};

TEST_F(DashboardSessionTest, RefusedPinGivesTheCheckWord) {
  EXPECT_EQ(store_->OpenDashboardSession(1, "000000"), "wrong_pin");
  // With the PIN file gone, a store newly opened on the same path has nothing to compare with, so
  // even the right PIN gives pin_not_set.
  std::filesystem::remove(database_ + ".pin");
  ParentPinStore empty(database_);
  EXPECT_EQ(empty.OpenDashboardSession(1, kKnownPin), "pin_not_set");
}

TEST_F(DashboardSessionTest, NewUnlockInTheSameSessionReplacesTheToken) {
  const std::string first = Unlock(2);
  const std::string second = Unlock(2);
  EXPECT_NE(first, second);
  EXPECT_FALSE(store_->CheckSession(2, first));
  EXPECT_TRUE(store_->CheckSession(2, second));
}

TEST_F(DashboardSessionTest, EachSessionHoldsItsOwnToken) {
  const std::string one = Unlock(1);
  const std::string two = Unlock(2);
  EXPECT_TRUE(store_->CheckSession(1, one));
  EXPECT_TRUE(store_->CheckSession(2, two));
  EXPECT_FALSE(store_->CheckSession(1, two));
  EXPECT_FALSE(store_->CheckSession(2, one));
  EXPECT_FALSE(store_->CheckSession(3, one));
  // The first 63 of the 64 digits are not enough: a matching start does not count as a match.
  EXPECT_FALSE(store_->CheckSession(1, one.substr(0, 63)));
  EXPECT_FALSE(store_->CheckSession(1, ""));
}

TEST_F(DashboardSessionTest, TokenExpiresFifteenMinutesAfterUnlockEvenWhenUsed) {
  const std::string token = Unlock(4);
  // Stops one millisecond short of the end, where the token still holds. If that check extended
  // the session, the single millisecond added afterwards would not end it.
  clock_.Advance(ParentPinStore::kSessionLifetimeMs - 1);
  EXPECT_TRUE(store_->CheckSession(4, token));
  clock_.Advance(1);
  EXPECT_FALSE(store_->CheckSession(4, token));
}

TEST_F(DashboardSessionTest, CloseNeedsTheRightToken) {
  const std::string token = Unlock(5);
  // First a wrong token for the right session, then the right token for another session. Neither
  // may close session 5.
  store_->CloseDashboardSession(5, std::string(64, '0'));
  store_->CloseDashboardSession(6, token);
  EXPECT_TRUE(store_->CheckSession(5, token));
  store_->CloseDashboardSession(5, token);
  EXPECT_FALSE(store_->CheckSession(5, token));
}

TEST_F(DashboardSessionTest, ReplacingThePinEndsEverySession) {
  const std::string one = Unlock(1);
  // The clock stands still here, so it is the saved PIN and not the time that ends the session.
  ASSERT_TRUE(store_->SavePin("11223344", true));
  EXPECT_FALSE(store_->CheckSession(1, one));
}

}  // namespace
}  // namespace orvanta::service::test
