#include "platform/crypto/crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvanta::platform {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

struct Pbkdf2Case {
  std::string_view password;
  std::string_view salt;
  std::uint32_t iterations;
  std::size_t length;
  std::string_view expected_hex;
};

class Pbkdf2KnownAnswers : public ::testing::TestWithParam<Pbkdf2Case> {};

TEST_P(Pbkdf2KnownAnswers, MatchPublishedVectors) {
  const Pbkdf2Case& c = GetParam();
  std::vector<std::uint8_t> key(c.length);
  ASSERT_TRUE(Pbkdf2HmacSha256(c.password, Bytes(c.salt), c.iterations, key));
  EXPECT_EQ(HexLower(key), c.expected_hex);
}

INSTANTIATE_TEST_SUITE_P(
    HmacSha256, Pbkdf2KnownAnswers,
    ::testing::Values(
        Pbkdf2Case{"password", "salt", 1, 32,
                   "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        Pbkdf2Case{"password", "salt", 2, 32,
                   "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        Pbkdf2Case{"password", "salt", 4096, 32,
                   "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        Pbkdf2Case{
            "passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
            "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"}));

TEST(Pbkdf2, RefusesZeroIterationsAndEmptyOutput) {
  std::vector<std::uint8_t> key(32);
  EXPECT_FALSE(Pbkdf2HmacSha256("password", Bytes("salt"), 0, key));
  EXPECT_FALSE(Pbkdf2HmacSha256("password", Bytes("salt"), 1, std::span<std::uint8_t>()));
}

TEST(ConstantTimeEqual, ComparesContentAndLength) {
  const auto abc = Bytes("abc");
  EXPECT_TRUE(ConstantTimeEqual(abc, Bytes("abc")));
  EXPECT_FALSE(ConstantTimeEqual(abc, Bytes("abd")));
  EXPECT_FALSE(ConstantTimeEqual(abc, Bytes("ab")));
  EXPECT_FALSE(ConstantTimeEqual(Bytes(""), abc));
  EXPECT_TRUE(ConstantTimeEqual(Bytes(""), Bytes("")));
}

TEST(HexLower, HighNibbleFirstLowerCase) {
  const std::vector<std::uint8_t> bytes = {0x00, 0x0f, 0xa5, 0xff, 0x10};
  EXPECT_EQ(HexLower(bytes), "000fa5ff10");
  EXPECT_EQ(HexLower({}), "");
}

TEST(Wipe, ZeroesTheWholeBufferOfAString) {
  std::string secret = "123456789012345678901234567890";
  const char* data = secret.data();
  const std::size_t capacity = secret.capacity();
  Wipe(secret);
  EXPECT_TRUE(secret.empty());
  // The buffer stays allocated, so its old bytes can be inspected.
  ASSERT_EQ(secret.data(), data);
  for (std::size_t i = 0; i < capacity; ++i) EXPECT_EQ(data[i], '\0') << i;
}

TEST(RandomBytes, FillsTheBuffer) {
  std::vector<std::uint8_t> a(32), b(32);
  ASSERT_TRUE(RandomBytes(a));
  ASSERT_TRUE(RandomBytes(b));
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace orvanta::platform
