#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace orvanta::service {

inline constexpr const char* kMainPipeName = "OrvantaFamily";
inline constexpr const char* kEnrollmentPipeName = "OrvantaFamily.Enrollment";

// Sends one request to the named pipe and reads one reply of at most 65536 bytes. Waits at most
// 1500 ms for the server. "" when no reply came, "denied" when the server refused the caller.
// With check_server, the server must be the running service's own process.
std::string TransactPipe(const std::string& pipe_name, std::string_view request, bool check_server);
// The same, waiting up to `reply_wait` for the reply instead of 2000 ms.
std::string TransactPipe(const std::string& pipe_name, std::string_view request, bool check_server,
                         std::chrono::milliseconds reply_wait);

}  // namespace orvanta::service
