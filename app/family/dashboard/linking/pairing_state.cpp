/*
 * Interprets the service's pairing replies and derives the texts a parent copies or scans.
 * Failures become ordinary state objects with an error member, so callers handle one kind of
 * value.
 */
#include "app/family/dashboard/linking/pairing_state.h"

#include "app/support/app_errors.h"

namespace orvanta::app::pairing {
namespace {

Json errorState(const char* word) {
  return Json{{"error", word}};
}

}  // namespace

Json lockedState() {
  return errorState("locked");
}

Json unavailableState() {
  return errorState("service_unavailable");
}

Json stateFromReply(const QString& reply) {
  // Tested before parsing, because the bare word is not JSON and would otherwise end as
  // unavailable.
  if (reply == QLatin1String("denied")) return lockedState();
  try {
    Json state = parseJson(reply);
    if (state.is_object()) return state;
  } catch (const FormatError&) {
  }
  return unavailableState();
}

bool invitationValid(const Json& state, std::int64_t nowMs) {
  const auto expires = state.find("expiresAt");
  // An absent or null expiresAt stays 0, which no present-day clock time lies before. With
  // expiresAt 5000, 4999 is valid and 5000 is not.
  std::int64_t expiresAt = 0;
  if (expires != state.end() && !expires->is_null()) {
    if (!expires->is_number_integer())
      throw FormatError(QStringLiteral("expiresAt is not an integer"));
    expiresAt = truncatedInteger(*expires, "expiresAt");
  }
  const auto invite = state.find("invite");
  return invite != state.end() && invite->is_string() && nowMs < expiresAt;
}

QString deviceId(const Json& state) {
  return textMemberOr(state, "deviceId", QString());
}

QString deviceCode(const Json& state) {
  // Without an invite this still yields the id and a trailing colon, so callers check validity
  // first.
  return deviceId(state) + u':' + textMemberOr(state, "invite", QString());
}

QString pairingJson(const Json& state, std::int64_t nowMs) {
  if (!invitationValid(state, nowMs)) return QString();
  const auto endpoint = state.find("endpoint");
  Json pairing = Json::object();
  pairing["type"] = kPairingType;
  // A missing endpoint is written as null, which keeps the key in the output.
  pairing["endpoint"] = endpoint == state.end() ? Json(nullptr) : *endpoint;
  pairing["deviceId"] = toUtf8(deviceId(state));
  pairing["token"] = state.at("invite");
  pairing["expiresAt"] = state.at("expiresAt");
  return toQString(dumpJson(pairing));
}

}  // namespace orvanta::app::pairing
