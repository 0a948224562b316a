#pragma once

#include <QString>
#include <cstdint>

#include "app/support/json.h"

namespace orvanta::app {

// This PC's pairing state as the service passes it on from the relay bridge (`--pairing`),
// and the two texts a parent takes from it: the device code and the pairing JSON.
namespace pairing {

inline constexpr const char* kPairingType = "orvanta_windows_pair_v1";

// {"error":"locked"}: no dashboard session, or the service refused the token.
Json lockedState();
// {"error":"service_unavailable"}: the request failed or its reply was no JSON object.
Json unavailableState();

// The state a reply of `--pairing` or `--new-pairing` stands for: "denied" is locked, a JSON
// object is itself, anything else (no reply, not JSON, JSON that is no object) unavailable.
Json stateFromReply(const QString& reply);

// The invitation is a text and `nowMs` lies before `expiresAt` (absent: never valid).
// FormatError when `expiresAt` is present and no integer.
bool invitationValid(const Json& state, std::int64_t nowMs);

// The `deviceId` ("" when absent).
QString deviceId(const Json& state);
// `deviceId` + ":" + `invite`, the form the claiming side splits at its first colon.
QString deviceCode(const Json& state);
// The compact JSON of type, endpoint, deviceId, token and expiresAt, in that order, while the
// invitation is valid; "" otherwise.
QString pairingJson(const Json& state, std::int64_t nowMs);

}  // namespace pairing
}  // namespace orvanta::app
