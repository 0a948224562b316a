#pragma once

#include <QList>
#include <QString>

#include "app/family/phone/relay_link.h"

namespace orvanta::testing {

// A relay link without a socket: it is connected as the test says and records every frame and
// command handed to it, in order, as they stand (commands get no stamps).
class RecordingRelayLink : public app::RelayLink {
 public:
  QString ownId() const override { return id; }
  bool isConnected() const override { return connected; }
  QCoro::Task<bool> ensureConnected() override { co_return connected; }
  void sendRaw(const app::Json& frame) override { sent.append(frame); }
  QCoro::Task<app::Json> sendCommand(app::Json message) override {
    sent.append(message);
    co_return message;
  }
  void flushOutbox() override { ++flushes; }
  void notifyChanged() override { ++notifications; }

  QString id;
  bool connected = true;
  QList<app::Json> sent;
  int flushes = 0;
  int notifications = 0;
};

}  // namespace orvanta::testing
