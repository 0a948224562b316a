// The location broker: one request, its hand-off, its result line and its deadline.
#include "service/location/location_request.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "service/location/location_result_line.h"

namespace orvanta::service {
namespace {

constexpr const char* kId = "0123456789abcdef0123456789abcdef";
constexpr const char* kOtherId = "fedcba9876543210fedcba9876543210";
constexpr const char* kPending = R"({"pending":true})";
constexpr const char* kUnavailable = R"({"error":"location_unavailable"})";
constexpr const char* kTimeout = R"({"error":"location_timeout"})";
constexpr std::uint64_t kStart = 100000;
constexpr std::uint64_t kDeadline = kStart + LocationRequest::kLifetimeMs;
constexpr std::uint32_t kSession = 4;

struct LineCase {
  const char* name;
  std::string line;
  std::optional<std::string> json;
};
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class ResultLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ResultLineTest, IsAnErrorWordOrThreeNumbersInRange) {
  EXPECT_EQ(LocationResultJson(GetParam().line), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ResultLineTest,
    ::testing::Values(
        LineCase{
            "AppPosition", "52.520008\t13.404954\t25.0",
            R"({"ok":true,"latitude":52.520008,"longitude":13.404954,"accuracyMeters":25.000000})"},
        LineCase{
            "Bounds", "-90\t180\t0",
            R"({"ok":true,"latitude":-90.000000,"longitude":180.000000,"accuracyMeters":0.000000})"},
        LineCase{
            "Exponent", "5.25e1\t-1E-1\t12",
            R"({"ok":true,"latitude":52.500000,"longitude":-0.100000,"accuracyMeters":12.000000})"},
        LineCase{"DisabledWord", "location_disabled", R"({"error":"location_disabled"})"},
        LineCase{"PermissionWord", "permission_required", R"({"error":"permission_required"})"},
        LineCase{"TimeoutWord", "location_timeout", R"({"error":"location_timeout"})"},
        LineCase{"UnavailableWord", "location_unavailable", R"({"error":"location_unavailable"})"},
        LineCase{"WordWithTrailingText", "location_disabled ", std::nullopt},
        LineCase{"WordInOtherCase", "Location_Disabled", std::nullopt},
        LineCase{"LatitudePastPole", "90.5\t13\t25", std::nullopt},
        LineCase{"LongitudePastDateLine", "52\t-180.01\t25", std::nullopt},
        LineCase{"NegativeAccuracy", "52\t13\t-1", std::nullopt},
        LineCase{"TwentyFiveBytes", "52." + std::string(22, '0') + "\t13\t25", std::nullopt},
        LineCase{
            "TwentyFourBytes", "52." + std::string(21, '0') + "\t13\t25",
            R"({"ok":true,"latitude":52.000000,"longitude":13.000000,"accuracyMeters":25.000000})"},
        LineCase{"LeadingPlus", "+52\t13\t25", std::nullopt},
        LineCase{"LeadingBlank", " 52\t13\t25", std::nullopt},
        LineCase{"TrailingBlank", "52\t13\t25 ", std::nullopt},
        LineCase{"NotANumber", "nan\t13\t25", std::nullopt},
        LineCase{"Infinity", "52\tinf\t25", std::nullopt},
        LineCase{"Overflow", "52\t13\t1e999", std::nullopt},
        LineCase{"Hexadecimal", "0x1A\t13\t25", std::nullopt},
        LineCase{"LoneDot", ".\t13\t25", std::nullopt},
        LineCase{"TwoFields", "52\t13", std::nullopt},
        LineCase{"FourFields", "52\t13\t25\t1", std::nullopt},
        LineCase{"EmptyField", "52\t\t25", std::nullopt}, LineCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A request handed to kSession at kStart.
class LocationRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(request_.Begin(kId, kStart), kPending);
    ASSERT_EQ(request_.TakeForAgent(kSession, kStart + 1), std::string("location\t") + kId);
  }
  LocationRequest request_;
};

TEST(LocationRequestBegin, RefusesIdsThatAreNotThirtyTwoLowerHexDigits) {
  LocationRequest request;
  for (const std::string id :
       {"0123456789ABCDEF0123456789abcdef", "0123456789abcdef0123456789abcde",
        "0123456789abcdef0123456789abcdef0", "0123456789abcdef0123456789abcdeg"}) {
    EXPECT_EQ(request.Begin(id, kStart), R"({"error":"invalid"})") << id;
  }
  EXPECT_EQ(request.TakeForAgent(kSession, kStart), "");
}

TEST(LocationRequestBegin, BusyUntilTheDeadlineThenReplaced) {
  LocationRequest request;
  ASSERT_EQ(request.Begin(kId, kStart), kPending);
  EXPECT_EQ(request.Begin(kOtherId, kDeadline - 1), R"({"error":"location_busy"})");
  EXPECT_EQ(request.Begin(kOtherId, kDeadline), kPending);
  EXPECT_EQ(request.Poll(kId, kDeadline).reply, kUnavailable);
  EXPECT_EQ(request.Poll(kOtherId, kDeadline).reply, kPending);
}

TEST_F(LocationRequestTest, GoesToOneAgentOnly) {
  EXPECT_EQ(request_.TakeForAgent(kSession, kStart + 2), "");
  EXPECT_EQ(request_.TakeForAgent(kSession + 1, kStart + 2), "");
}

TEST(LocationRequestHandOff, NotAfterTheDeadline) {
  LocationRequest request;
  ASSERT_EQ(request.Begin(kId, kStart), kPending);
  EXPECT_EQ(request.TakeForAgent(kSession, kDeadline), "");
  EXPECT_FALSE(request.AcceptResult(kId, kSession, "location_disabled", kStart + 1));
}

TEST_F(LocationRequestTest, AcceptsOneValidResultFromThatSessionOnly) {
  EXPECT_FALSE(request_.AcceptResult(kId, kSession + 1, "52\t13\t25", kStart + 2));
  EXPECT_FALSE(request_.AcceptResult(kOtherId, kSession, "52\t13\t25", kStart + 2));
  EXPECT_FALSE(request_.AcceptResult(kId, kSession, "91\t13\t25", kStart + 2));
  EXPECT_EQ(request_.Poll(kId, kStart + 3).reply, kPending);
  EXPECT_TRUE(request_.AcceptResult(kId, kSession, "52\t13\t25", kStart + 4));
  EXPECT_FALSE(request_.AcceptResult(kId, kSession, "permission_required", kStart + 5));

  const LocationPoll delivered = request_.Poll(kId, kStart + 6);
  EXPECT_EQ(delivered.reply,
            R"({"ok":true,"latitude":52.000000,"longitude":13.000000,"accuracyMeters":25.000000})");
  EXPECT_TRUE(delivered.reported);
  const LocationPoll again = request_.Poll(kId, kStart + 7);
  EXPECT_EQ(again.reply, kUnavailable);
  EXPECT_FALSE(again.reported);
}

TEST_F(LocationRequestTest, ResultAfterTheDeadlineIsRefused) {
  EXPECT_FALSE(request_.AcceptResult(kId, kSession, "52\t13\t25", kDeadline));
}

TEST_F(LocationRequestTest, StoredResultPolledAtTheDeadlineIsLost) {
  ASSERT_TRUE(request_.AcceptResult(kId, kSession, "location_unavailable", kDeadline - 1));
  const LocationPoll late = request_.Poll(kId, kDeadline);
  EXPECT_EQ(late.reply, kTimeout);
  EXPECT_FALSE(late.reported);
  EXPECT_EQ(request_.Poll(kId, kDeadline).reply, kUnavailable);
}

TEST_F(LocationRequestTest, CancelForgetsTheRequest) {
  request_.Cancel();
  EXPECT_FALSE(request_.AcceptResult(kId, kSession, "52\t13\t25", kStart + 2));
  EXPECT_EQ(request_.Poll(kId, kStart + 2).reply, kUnavailable);
  EXPECT_EQ(request_.Begin(kOtherId, kStart + 3), kPending);
}

}  // namespace
}  // namespace orvanta::service
