/*
 * Works out who sent a request and whether that account may use the service. A Caller is filled
 * either from a uid or from a socket peer's credentials, and the predicates below then decide on
 * its SID and elevation alone.
 */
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

Caller CallerClassOfPeer(const platform::PeerCredentials& peer) {
  Caller caller;
  caller.uid = peer.uid;
  caller.sid = platform::SidForUid(peer.uid);
  caller.elevated = platform::IsElevatedUid(peer.uid);
  return caller;
}

Caller CallerFromPeer(const platform::PeerCredentials& peer) {
  Caller caller = CallerClassOfPeer(peer);
  // The groups the connecting process holds, which is what its token's membership means.
  if (peer.groups)
    caller.administrator = platform::AdministratorGroupState(peer.uid, peer.gid, *peer.groups);
  caller.session_id = platform::SessionIdOfProcess(peer.pid);
  return caller;
}

bool IsCallerAccount(const Caller& caller, std::string_view sid) {
  // An empty SID matches nothing, so a caller without one is not taken for the enrolled account
  // when enrolled_sid is empty too.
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
