#include "service/rules/website_rules.h"

#include <optional>
#include <string>

#include "rules_fixture.h"

namespace orvanta::service::test {
namespace {

struct DomainCase {
  std::string input;
  std::optional<std::string> host;
};

class Normalize : public ::testing::TestWithParam<DomainCase> {};

TEST_P(Normalize, GivesHostOrNothing) {
  EXPECT_EQ(NormalizeDomain(GetParam().input), GetParam().host);
}

std::string Labels(std::size_t count, std::size_t bytes) {
  std::string host;
  for (std::size_t i = 0; i < count; ++i) host += (i ? "." : "") + std::string(bytes, 'a');
  return host;
}

// 4 labels of 63 bytes and dots: 255; three of 63, one of 61: 253.
const std::string k253 = Labels(3, 63) + "." + std::string(61, 'a');
const std::string k254 = Labels(3, 63) + "." + std::string(62, 'a');

INSTANTIATE_TEST_SUITE_P(
    Hosts, Normalize,
    ::testing::Values(
        DomainCase{"Example.COM.", "example.com"}, DomainCase{"a-b.example.org", "a-b.example.org"},
        DomainCase{"xn--bcher-kva.example", "xn--bcher-kva.example"},
        DomainCase{"host.x1", "host.x1"},
        DomainCase{std::string(63, 'a') + ".com", std::string(63, 'a') + ".com"},
        DomainCase{std::string(64, 'a') + ".com", std::nullopt}, DomainCase{k253, k253},
        DomainCase{k253 + ".", k253}, DomainCase{k254, std::nullopt}, DomainCase{"", std::nullopt},
        DomainCase{".", std::nullopt}, DomainCase{"example.com..", std::nullopt},
        DomainCase{"a..com", std::nullopt}, DomainCase{".example.com", std::nullopt},
        DomainCase{"-a.com", std::nullopt}, DomainCase{"a-.com", std::nullopt},
        DomainCase{"a_b.com", std::nullopt}, DomainCase{"a b.com", std::nullopt},
        DomainCase{"localhost", std::nullopt}, DomainCase{"192.168.1.1", std::nullopt},
        DomainCase{"b\xC3\xBC"
                   "cher.de",
                   std::nullopt},
        DomainCase{"a.com\tb", std::nullopt}));

class WebsiteSave : public RulesFixture {
 protected:
  std::int64_t Hosts() { return QueryInt("SELECT COUNT(*) FROM website_rules;"); }
};

TEST_F(WebsiteSave, Replies) {
  constexpr const char* kSaved = "{\"ok\":true,\"systemWide\":false}";
  constexpr const char* kInvalid = "{\"error\":\"invalid_domain\"}";
  EXPECT_EQ(SaveWebsiteRule(db(), "block\tExample.COM."), kSaved);
  EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM website_rules WHERE host = 'example.com';"), 1);
  EXPECT_EQ(SaveWebsiteRule(db(), "block\texample.Com"), "{\"ok\":true}");
  EXPECT_EQ(SaveWebsiteRule(db(), "Block\tother.com"), kInvalid);
  EXPECT_EQ(SaveWebsiteRule(db(), "ALLOW\texample.com"), kInvalid);
  EXPECT_EQ(SaveWebsiteRule(db(), "block example.com"), kInvalid);
  EXPECT_EQ(SaveWebsiteRule(db(), "block\tlocalhost"), kInvalid);
  EXPECT_EQ(SaveWebsiteRule(db(), "allow\tnot-listed.com"), kSaved);
  EXPECT_EQ(SaveWebsiteRule(db(), "allow\tEXAMPLE.com"), kSaved);
  EXPECT_EQ(Hosts(), 0);
}

TEST_F(WebsiteSave, TwoHundredHostLimit) {
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(SaveWebsiteRule(db(), "block\th" + std::to_string(i) + ".example").size(), 30u);
  EXPECT_EQ(Hosts(), 200);
  EXPECT_EQ(SaveWebsiteRule(db(), "block\th7.example"), "{\"ok\":true}");
  EXPECT_EQ(SaveWebsiteRule(db(), "block\tnew.example"), "{\"error\":\"website_limit\"}");
  EXPECT_EQ(SaveWebsiteRule(db(), "allow\th7.example"), "{\"ok\":true,\"systemWide\":false}");
  EXPECT_EQ(SaveWebsiteRule(db(), "block\tnew.example"), "{\"ok\":true,\"systemWide\":false}");
  EXPECT_EQ(Hosts(), 200);
}

TEST_F(WebsiteSave, UnwritableTableReportsDatabase) {
  Exec("DROP TABLE website_rules;");
  EXPECT_EQ(SaveWebsiteRule(db(), "block\texample.com"), "{\"error\":\"database\"}");
  EXPECT_EQ(SaveWebsiteRule(db(), "allow\texample.com"), "{\"error\":\"database\"}");
}

}  // namespace
}  // namespace orvanta::service::test
