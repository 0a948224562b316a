// A relay port whose every connection fails at once: the phone view shows what is put into its
// state and never reaches a relay.
#pragma once

#include <QUrl>
#include <chrono>

#include "app/family/remote/phone/phone_view_ports.h"
#include "app/support/app_errors.h"

namespace orvanta::testing {

class DeadRelayChannel final : public app::PhoneRelayChannel {
 public:
  using PhoneRelayChannel::PhoneRelayChannel;
  QCoro::Task<> ready(std::chrono::milliseconds) override {
    throw app::StateError(QStringLiteral("Relay connection refused"));
    co_return;
  }
  bool send(const QString&) override { return false; }
  void close() override { deleteLater(); }
};

class UnreachableRelay : public app::PhoneRelayPort {
 public:
  app::PhoneRelayChannel* open(const QUrl&, QObject* owner) override {
    return new DeadRelayChannel(owner);
  }
};

}  // namespace orvanta::testing
