#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include "app/support/json.h"

namespace orvanta::app {

// Sends one push through the push relay: an HTTPS POST of JSON to the push host's
// "/api/workers.js".
class SendNotification {
 public:
  static constexpr const char* kPath = "/api/workers.js";

  // Body {token, title, body, dataPayload}, in that order; the relay access key goes along as
  // "x-device-api-key" only for a family command push. "✅ " + the reply on HTTP 200, else
  // "❌ " + the reply (a reply naming an invalid or unknown token marks that child device
  // expired), or "❌ Error sending notification: " + the error when the request failed. With an
  // owner, a push still waiting for its answer when the owner is destroyed is given up.
  static QCoro::Task<QString> sendLocationNotification(QString body, Json dataPayload,
                                                       QString title, QString token,
                                                       QObject* owner = nullptr);
};

}  // namespace orvanta::app
