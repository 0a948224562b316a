/*
 * Checks how ParentPinStore counts wrong PINs: five in a row lock it until the clock has moved on,
 * and a right PIN or a newly saved one clears the count. CheckPin answers a right PIN with an
 * empty string and VerifyPin with "ok", but both work on the same count.
 */
#include <gtest/gtest.h>

#include "tests/service/pin_store/pin_store_fixture.h"

namespace orvanta::service::test {
namespace {

using LockoutTest = PinStoreFixture;

TEST_F(LockoutTest, FiveFailuresLockForThirtySeconds) {
  ParentPinStore& store = KnownStore();
  // Wrong-form PINs count as failures too (and cost no derivation).
  for (const char* wrong : {"123", "12", "abcdef", "1234567890123"})
    EXPECT_EQ(store.CheckPin(wrong), "wrong_pin");
  // The fifth failure after the four above. It is still answered with wrong_pin; the lock shows
  // from the next call on, even for the right PIN.
  EXPECT_EQ(store.CheckPin("999999"), "wrong_pin");
  EXPECT_EQ(store.CheckPin(kKnownPin), "pin_wait");
  EXPECT_EQ(store.VerifyPin(kKnownPin), "pin_wait");
  clock_.Advance(ParentPinStore::kLockoutMs - 1);
  EXPECT_EQ(store.CheckPin(kKnownPin), "pin_wait");
  clock_.Advance(1);
  EXPECT_EQ(store.CheckPin(kKnownPin), "");
}

TEST_F(LockoutTest, RightPinResetsTheCount) {
  ParentPinStore& store = KnownStore();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(store.CheckPin("1"), "wrong_pin");
  EXPECT_EQ(store.VerifyPin(kKnownPin), "ok");
  // Without the reset these would be failures five to eight, and the right PIN below would meet
  // the lock.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(store.CheckPin("1"), "wrong_pin");
  EXPECT_EQ(store.CheckPin(kKnownPin), "");
}

TEST_F(LockoutTest, LockoutAfterItEndsNeedsFiveNewFailures) {
  ParentPinStore& store = KnownStore();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(store.CheckPin("1"), "wrong_pin");
  clock_.Advance(ParentPinStore::kLockoutMs);
  // The old five are forgotten along with the lock, otherwise the first new failure would lock the
  // store again.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(store.CheckPin("1"), "wrong_pin");
  EXPECT_EQ(store.CheckPin(kKnownPin), "");
}

TEST_F(LockoutTest, SuccessfulSaveEndsTheLockout) {
  ParentPinStore& store = KnownStore();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(store.CheckPin("1"), "wrong_pin");
  // The clock is not moved, so only the save can have ended the lock.
  ASSERT_TRUE(store.SavePin("864200", true));
  EXPECT_EQ(store.CheckPin("864200"), "");
}

}  // namespace
}  // namespace orvanta::service::test
