/*
 * Sends one pairing request to the service with the session token and maps the reply to a state
 * object.
 */
#include "app/family/dashboard/linking/pairing_request.h"

#include <QStringList>

#include "app/family/dashboard/linking/pairing_state.h"
#include "app/family/dashboard/ports/service_port.h"

namespace orvanta::app {

QCoro::Task<Json> requestPairing(ServicePort& service, std::optional<QString> sessionToken,
                                 bool regenerate) {
  // No token means no session, so the service is not contacted and the caller gets the locked
  // state.
  if (!sessionToken) co_return pairing::lockedState();
  const QStringList options{regenerate ? QStringLiteral("--new-pairing")
                                       : QStringLiteral("--pairing")};
  auto sent = service.sendSecret(options, *sessionToken);
  const QString reply = co_await sent;
  co_return pairing::stateFromReply(reply);
}

}  // namespace orvanta::app
