#pragma once

#include <QList>
#include <QString>

#include "app/family/phone/relay_link.h"

namespace orvanta::testing {

// A relay link without a socket: always connected, it records every frame and command handed
// to it, in order, as they stand (commands get no stamps), and counts change notifications.
class RecordingRelayLink : public app::RelayLink {
 public:
  QString ownId() const override { return id; }
  bool isConnected() const override { return true; }
  QCoro::Task<bool> ensureConnected() override { co_return true; }
  void sendRaw(const app::Json& frame) override { sent.append(frame); }
  QCoro::Task<app::Json> sendCommand(app::Json message) override {
    sent.append(message);
    co_return message;
  }
  void flushOutbox() override {}
  void notifyChanged() override { ++notifications; }

  QString id;
  QList<app::Json> sent;
  int notifications = 0;
};

}  // namespace orvanta::testing
