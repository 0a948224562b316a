// The pairing state as the app reads it: replies, the validity rule, the device code and the
// exact pairing JSON.
#include "app/family/dashboard/linking/pairing_state.h"

#include <gtest/gtest.h>

#include "app/support/app_errors.h"
#include "tests/app/dashboard_support/qt_print.h"

namespace orvanta::app {
namespace {

Json parsed(const char* text) {
  return Json::parse(text);
}

// "denied" is recognised as a bare word, before any question of JSON. A reply that parses as an
// array, number, null or string is treated like one that does not parse, while an object passes
// through unchanged even if it carries its own error.
TEST(PairingReply, DeniedIsLockedAndAnythingButAnObjectIsUnavailable) {
  const Json locked = parsed(R"({"error":"locked"})");
  const Json unavailable = parsed(R"({"error":"service_unavailable"})");
  const struct {
    const char* reply;
    Json state;
  } cases[] = {
      {"denied", locked},
      {"", unavailable},
      {"not json", unavailable},
      {"[1,2]", unavailable},
      {"7", unavailable},
      {"null", unavailable},
      {"\"text\"", unavailable},
      {R"({"configured":true,"connected":false})",
       parsed(R"({"configured":true,"connected":false})")},
      {R"({"configured":true,"error":"service_unavailable"})",
       parsed(R"({"configured":true,"error":"service_unavailable"})")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(pairing::stateFromReply(QString::fromUtf8(c.reply)), c.state);
  }
}

// The comparison is strict: at kNow an expiry of kNow + 1 is valid and one of kNow is not. A
// missing or null expiry counts as expired, and an invite that is not text fails however far off
// the expiry lies.
TEST(PairingInvitation, ValidOnlyForATextInviteBeforeItsExpiry) {
  constexpr std::int64_t kNow = 1'767'225'600'000;
  const struct {
    const char* state;
    bool valid;
  } cases[] = {
      {R"({"invite":"abc","expiresAt":1767225600001})", true},
      {R"({"invite":"abc","expiresAt":1767225600000})", false},
      {R"({"invite":"abc","expiresAt":0})", false},
      {R"({"invite":"abc"})", false},
      {R"({"invite":"abc","expiresAt":null})", false},
      {R"({"invite":42,"expiresAt":9999999999999})", false},
      {R"({"invite":null,"expiresAt":9999999999999})", false},
      {R"({"expiresAt":9999999999999})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    EXPECT_EQ(pairing::invitationValid(parsed(c.state), kNow), c.valid);
  }
  // An expiry of the wrong type is an error, not just an invalid invitation. The last state has no
  // invite at all and still throws, so the type of the expiry is checked even then.
  for (const char* state :
       {R"({"invite":"abc","expiresAt":"9999999999999"})",
        R"({"invite":"abc","expiresAt":9999999999999.5})", R"({"expiresAt":true})"}) {
    SCOPED_TRACE(state);
    EXPECT_THROW(pairing::invitationValid(parsed(state), kNow), FormatError);
  }
}

TEST(PairingTexts, DeviceCodeAndCompactPairingJsonInTheirFixedOrder) {
  constexpr std::int64_t kNow = 1000;
  // Keys in another order than the pairing JSON's, and one it leaves out.
  const Json state = parsed(
      R"({"expiresAt":2000,"connected":true,"invite":"inv:1","endpoint":{"url":"wss://relay.test/x","v":1},"deviceId":"PC-7"})");
  // The two parts are joined with a colon and nothing is escaped, so the colon inside the invite
  // comes through as it is.
  EXPECT_EQ(pairing::deviceCode(state), QStringLiteral("PC-7:inv:1"));
  EXPECT_EQ(
      pairing::pairingJson(state, kNow),
      QStringLiteral(
          R"({"type":"orvanta_windows_pair_v1","endpoint":{"url":"wss://relay.test/x","v":1},)"
          R"("deviceId":"PC-7","token":"inv:1","expiresAt":2000})"));

  // Missing fields do not drop keys from the pairing JSON: a missing endpoint becomes null and a
  // missing device ID an empty string. The device code likewise keeps its colon with nothing
  // before it.
  const Json bare = parsed(R"({"invite":"t","expiresAt":2000})");
  EXPECT_EQ(pairing::deviceCode(bare), QStringLiteral(":t"));
  EXPECT_EQ(
      pairing::pairingJson(bare, kNow),
      QStringLiteral(
          R"({"type":"orvanta_windows_pair_v1","endpoint":null,"deviceId":"","token":"t","expiresAt":2000})"));

  // The time equals expiresAt here, which already counts as expired, the same strict rule as for
  // invitationValid().
  EXPECT_EQ(pairing::pairingJson(state, 2000), QString())
      << "no pairing JSON once the invitation expired";
}

}  // namespace
}  // namespace orvanta::app
