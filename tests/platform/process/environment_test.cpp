// A secret taken from the environment is gone from it at once.
#include "platform/process/environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace orvanta::platform {
namespace {

TEST(TakeEnvironmentSecret, GivesTheValueOnceAndLeavesNoTrace) {
  ::setenv("ORVANTA_TEST_SECRET", "1234567890123456", 1);
  char* stored = ::getenv("ORVANTA_TEST_SECRET");
  ASSERT_NE(stored, nullptr);

  EXPECT_EQ(TakeEnvironmentSecret("ORVANTA_TEST_SECRET"), "1234567890123456");
  EXPECT_EQ(::getenv("ORVANTA_TEST_SECRET"), nullptr);
  // The C library keeps the old text; it must hold zeros now.
  EXPECT_EQ(stored[0], '\0');

  EXPECT_EQ(TakeEnvironmentSecret("ORVANTA_TEST_SECRET"), std::nullopt);
}

}  // namespace
}  // namespace orvanta::platform
