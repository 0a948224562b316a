#include "app/family/dashboard/ports/relay_port.h"

#include "app/family/remote_device_relay_client.h"

namespace orvanta::app {

QCoro::Task<Json> RemoteDeviceRelayPort::sendCommand(QString command, LinkedRemoteDevice device,
                                                     Json extra) {
  co_return co_await RemoteDeviceRelayClient::sendCommand(std::move(command), std::move(device),
                                                          std::move(extra));
}

QCoro::Task<LinkedRemoteDevice> RemoteDeviceRelayPort::claimWithCode(QString adminId, QString code,
                                                                     QString name) {
  co_return co_await RemoteDeviceRelayClient::claimWithCode(std::move(adminId), std::move(code),
                                                            std::move(name));
}

}  // namespace orvanta::app
