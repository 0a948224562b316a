#include "app/family/desktop_device_store.h"
#include "app/family/family_relay_protocol.h"
#include "app/network/relay_channel.h"
#include "app/support/app_errors.h"

namespace orvanta::app {

QCoro::Task<> DesktopDeviceStore::_deliverAndroidPolicy(LinkedAndroidDevice phone, Json command) {
  const QString adminId = co_await getOrCreateAdminId();
  const QUrl url = co_await FamilyRelayProtocol::_androidFamilyEndpoint();
  const QString commandId = textMemberOr(command, "commandId", QString());
  std::function<QCoro::Task<>(RelayChannel&)> body = [&](RelayChannel& channel) -> QCoro::Task<> {
    channel.send(FamilyRelayProtocol::registerMessage(adminId, QStringLiteral("parent")));
    channel.send(FamilyRelayProtocol::registerParentMessage(phone.token, adminId));
    channel.send(command);
    const QDeadlineTimer deadline(RelaySettings::current().policyAck);
    for (;;) {
      const auto frame = co_await channel.next(deadline);
      using Kind = RelayChannel::Frame::Kind;
      if (frame.kind == Kind::kClosed)
        throw StateError(QStringLiteral("Android policy acknowledgement missing"));
      if (frame.kind == Kind::kTimedOut) {
        throw TimeoutError(QStringLiteral("No Android policy acknowledgement in time"));
      }
      // A frame that is not JSON at all ends the wait; other messages are skipped.
      if (FamilyRelayProtocol::isPolicyAcknowledgement(parseJson(frame.text), phone.token,
                                                       commandId))
        co_return;
    }
  };
  co_await RelayChannel::exchange<void>(url, std::move(body));
}

}  // namespace orvanta::app
