/*
 * Keeps the list of blocked websites. SaveWebsiteRule splits a request into action and domain, has
 * NormalizeDomain bring the domain into one canonical spelling, and passes it to Block or Allow.
 * Both compare hosts as exact text, so only normalised hosts may reach them. The outcome is
 * reported as a fixed JSON text.
 */
#include "service/rules/website_rules.h"

#include <algorithm>

#include "service/rules/rules_database.h"

namespace orvanta::service {
namespace {

// The DNS limits for a written host name and for one of its labels.
constexpr std::size_t kMaxHostBytes = 253;
constexpr std::size_t kMaxLabelBytes = 63;
constexpr int kMaxHosts = 200;

constexpr std::string_view kSaved = "{\"ok\":true,\"systemWide\":false}";
constexpr std::string_view kAlreadyListed = "{\"ok\":true}";
constexpr std::string_view kLimitReached = "{\"error\":\"website_limit\"}";
constexpr std::string_view kInvalidDomain = "{\"error\":\"invalid_domain\"}";
constexpr std::string_view kDatabaseError = "{\"error\":\"database\"}";

// Upper case is missing on purpose: labels are checked after lowering. Bytes outside ASCII fail
// too, so an international name must arrive in its xn-- form.
bool IsLetter(char c) {
  return c >= 'a' && c <= 'z';
}
bool IsLabelByte(char c) {
  return IsLetter(c) || (c >= '0' && c <= '9') || c == '-';
}

// The empty test comes first because front and back need at least one byte. Empty labels come from
// names such as "a..b".
bool IsValidLabel(std::string_view label) {
  return !label.empty() && label.size() <= kMaxLabelBytes && label.front() != '-' &&
         label.back() != '-' && std::all_of(label.begin(), label.end(), IsLabelByte);
}

std::string Block(sqlite3* db, const std::string& host) {
  {
    StatementHolder count(
        db, "SELECT COUNT(*), COUNT(CASE WHEN host = ? THEN 1 END) FROM website_rules;");
    if (!count || !count.BindText(1, host) || count.Step() != SQLITE_ROW)
      return std::string(kDatabaseError);
    // Tested before the limit, so blocking a listed host again succeeds even when the list is
    // full.
    if (count.ColumnInt(1) != 0) return std::string(kAlreadyListed);
    // With 199 hosts stored one more is accepted; with 200 it is refused.
    if (count.ColumnInt(0) >= kMaxHosts) return std::string(kLimitReached);
  }
  StatementHolder insert(db, "INSERT INTO website_rules VALUES (?);");
  const bool saved = insert && insert.BindText(1, host) && insert.Run();
  return std::string(saved ? kSaved : kDatabaseError);
}

// Deleting a host that is not listed also completes, and reports success.
std::string Allow(sqlite3* db, const std::string& host) {
  StatementHolder remove(db, "DELETE FROM website_rules WHERE host = ?;");
  const bool removed = remove && remove.BindText(1, host) && remove.Run();
  return std::string(removed ? kSaved : kDatabaseError);
}

}  // namespace

// "Example.COM." becomes "example.com". The length is measured after the trailing dot is dropped,
// and a name without an inner dot, such as "localhost", is refused.
std::optional<std::string> NormalizeDomain(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  if (bytes.back() == '.') bytes.remove_suffix(1);
  if (bytes.empty() || bytes.size() > kMaxHostBytes || bytes.find('.') == std::string_view::npos) {
    return std::nullopt;
  }
  std::string host(bytes);
  std::transform(host.begin(), host.end(), host.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  std::string_view rest = host;
  std::string_view label;
  while (true) {
    const std::size_t dot = rest.find('.');
    // Without another dot, find gives npos and substr takes the whole rest, which is the last
    // label.
    label = rest.substr(0, dot);
    if (!IsValidLabel(label)) return std::nullopt;
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  if (std::none_of(label.begin(), label.end(), IsLetter)) return std::nullopt;
  return host;
}

// The domain is checked before the action, and the action must match exactly, in lower case. A
// second TAB would land in the domain and fail its label check.
std::string SaveWebsiteRule(sqlite3* db, std::string_view action_and_domain) {
  const std::size_t tab = action_and_domain.find('\t');
  if (tab == std::string_view::npos) return std::string(kInvalidDomain);
  const std::string_view action = action_and_domain.substr(0, tab);
  const std::optional<std::string> host = NormalizeDomain(action_and_domain.substr(tab + 1));
  if (!host) return std::string(kInvalidDomain);
  if (action == "block") return Block(db, *host);
  if (action == "allow") return Allow(db, *host);
  return std::string(kInvalidDomain);
}

}  // namespace orvanta::service
