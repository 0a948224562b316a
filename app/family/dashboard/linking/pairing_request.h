#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/support/json.h"

namespace orvanta::app {

class ServicePort;

// The dashboard's pairing request (`_pairing`): `--new-pairing` when `regenerate`, else
// `--pairing`, with the session token as the input line. Without a token {"error":"locked"} at
// once; "denied" is locked too; a failed request or a reply that is no JSON object is
// {"error":"service_unavailable"}. Never raises.
QCoro::Task<Json> requestPairing(ServicePort& service, std::optional<QString> sessionToken,
                                 bool regenerate);

}  // namespace orvanta::app
