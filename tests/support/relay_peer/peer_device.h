#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "tests/support/relay_peer/relay_peer.h"

class QWebSocket;

namespace orvanta::testing {

// Another device on the family relay peer: registers under an id and role, then keeps every
// frame the relay routes to it and can send frames of its own.
class PeerDevice : public QObject {
  Q_OBJECT

 public:
  PeerDevice();
  ~PeerDevice() override;

  // Connects to `peer`'s family endpoint and registers; false when it could not connect.
  bool join(const RelayPeer& peer, const QString& deviceId, const QString& role);
  void send(const PeerJson& frame);
  const QList<PeerJson>& frames() const { return frames_; }
  void leave();

 private:
  QWebSocket* socket_;
  QList<PeerJson> frames_;
};

}  // namespace orvanta::testing
