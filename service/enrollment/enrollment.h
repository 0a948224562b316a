#pragma once

#include <string>
#include <string_view>

namespace orvanta::service {

inline constexpr const char* kEnrolledSidFileName = "enrolled-account.sid";
inline constexpr const char* kEnrolledPendingFileName = "enrolled-account.pending";

// The SID in the data folder's enrolled-account file, "" when the folder is not trusted or the
// file does not hold exactly one acceptable SID text (no line end).
std::string ReadEnrolledSid(const std::string& folder);

// Enrolls the account of `body` ("<SID>\t<PIN>"): creates its database, sets or verifies its
// Parent PIN, then writes the SID file. "ok", "invalid", "unavailable", "wrong_pin" or "pin_wait".
// An account is never replaced once enrolled.
std::string EnrollAccount(const std::string& folder, std::string_view body);

}  // namespace orvanta::service
