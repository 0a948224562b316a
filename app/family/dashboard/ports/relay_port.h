// The dashboard's only way to a linked PC over the family relay. The entry hands the real relay
// client; view tests script the answers and the TLS relay peer stays for end-to-end tests.
#pragma once

#include <QCoroTask>
#include <QString>

#include "app/family/linked_remote_device.h"
#include "app/support/json.h"

namespace orvanta::app {

class RelayPort {
 public:
  virtual ~RelayPort() = default;

  // The PC's answer to `command` with the `extra` members (see RemoteDeviceRelayClient).
  virtual QCoro::Task<Json> sendCommand(QString command, LinkedRemoteDevice device, Json extra) = 0;

  // Claims the PC named by a device code or pairing JSON for this parent.
  virtual QCoro::Task<LinkedRemoteDevice> claimWithCode(QString adminId, QString code,
                                                        QString name) = 0;
};

// The relay port over the real relay client.
class RemoteDeviceRelayPort final : public RelayPort {
 public:
  QCoro::Task<Json> sendCommand(QString command, LinkedRemoteDevice device, Json extra) override;
  QCoro::Task<LinkedRemoteDevice> claimWithCode(QString adminId, QString code,
                                                QString name) override;
};

}  // namespace orvanta::app
