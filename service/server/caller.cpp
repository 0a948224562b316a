#include "service/server/caller.h"

#include "platform/identity/identity.h"

namespace orvanta::service {

Caller MakeCaller(uid_t uid, std::uint32_t session_id) {
  Caller caller;
  caller.uid = uid;
  caller.sid = platform::SidForUid(uid);
  caller.elevated = platform::IsElevatedUid(uid);
  caller.administrator = platform::AdministratorGroupState(uid);
  caller.session_id = session_id;
  return caller;
}

Caller CallerFromPeer(const platform::PeerCredentials& peer) {
  return MakeCaller(peer.uid, platform::SessionIdOfProcess(peer.pid));
}

bool IsCallerAccount(const Caller& caller, std::string_view sid) {
  return !caller.sid.empty() && platform::SidEquals(caller.sid, sid);
}

bool IsLocalServiceCaller(const Caller& caller) {
  return IsCallerAccount(caller, platform::kLocalServiceSid);
}

bool IsAdmittedCaller(const Caller& caller, std::string_view enrolled_sid) {
  // LocalSystem is root, which is elevated.
  return caller.elevated || IsLocalServiceCaller(caller) || IsCallerAccount(caller, enrolled_sid);
}

}  // namespace orvanta::service
