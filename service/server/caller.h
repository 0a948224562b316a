#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ipc/message_socket.h"

namespace orvanta::service {

// Who sent a request, as the kernel vouches for it.
struct Caller {
  uid_t uid = 0;
  std::string sid;
  bool elevated = false;              // an elevated administrator
  std::optional<bool> administrator;  // member of the administrators groups; nothing = unknown
  std::uint32_t session_id = 0;       // 0: not in an interactive session
};

// A caller from the user database (tests and plain calls).
Caller MakeCaller(uid_t uid, std::uint32_t session_id);
// Who a peer is by its uid alone (SID, elevation): enough to admit or refuse it.
Caller CallerClassOfPeer(const platform::PeerCredentials& peer);
// The whole caller from the peer's own credentials: its groups and its session, no user
// database lookup.
Caller CallerFromPeer(const platform::PeerCredentials& peer);

// The caller runs as the account of this SID.
bool IsCallerAccount(const Caller& caller, std::string_view sid);
bool IsLocalServiceCaller(const Caller& caller);
// Who may use the request pipe at all: LocalSystem and elevated administrators, LocalService
// and the enrolled account. Everyone else is refused before the request is read.
bool IsAdmittedCaller(const Caller& caller, std::string_view enrolled_sid);

}  // namespace orvanta::service
