#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "app/family/desktop_device_store.h"
#include "app/family/remote/phone/phone_alert_watcher.h"
#include "app/family/remote/phone/phone_view_ports.h"
#include "app/family/remote/phone/windows_android_control_view_state.h"
#include "tests/support/app/fake_timers.h"
#include "tests/support/app/run_task.h"
#include "tests/support/relay_peer/peer_device.h"
#include "tests/support/relay_peer/relay_peer_fixture.h"

namespace orvanta::testing {

// The device store's queue of pending policies, read and emptied.
struct PendingProbe : app::DesktopDeviceStore {
  static app::Json stored() {
    return runTask(_serialized([] { return _readPendingPolicies(); }));
  }
  static void clear() {
    runTask(_serialized([] { return _writePendingPolicies(app::Json::object()); }));
  }
};

// The real relay port, recording what the view does with its channels: which it opened, what
// it sent on each and which it closed.
class RecordingRelayPort : public app::PhoneRelayPort {
 public:
  struct Channel {
    QUrl url;
    QStringList sent;
    bool closed = false;
  };
  app::PhoneRelayChannel* open(const QUrl& url, QObject* owner) override;
  QList<Channel> channels;

 private:
  app::FamilyRelayPort real_;
};

// The phone view against the relay peer in fake time, with the real device store on disk.
class PhoneViewTest : public RelayPeerTest {
 protected:
  static constexpr const char* kToken = "phone-token-aaaaaaaaaaaa";
  static constexpr const char* kOtherToken = "phone-token-bbbbbbbbbbbb";

  PhoneViewTest();
  void TearDown() override;

  // Builds the state for `phone` and runs until it is connected (or, with `connected` false,
  // until it left loading).
  app::WindowsAndroidControlViewState& show(const app::LinkedAndroidDevice& phone,
                                            bool connected = true);
  // A phone on the relay peer under `token`, in the child role.
  std::unique_ptr<PeerDevice> joinAsPhone(const QString& token);
  // Points the relay host at a port where nothing listens, or at `hostAndPort`.
  void relayAt(const QString& hostAndPort);
  // The frames that reached the peer from the view, as JSON, of every connection.
  QList<app::Json> framesFromView() const;
  // The types of those frames, in order.
  QStringList typesFromView() const;
  // How many frames of `type` the peer got on its family endpoint.
  int peerGot(const char* type) const;

  FakeTimers timers_;
  RecordingRelayPort relay_;
  app::DesktopPhoneStore store_;
  app::PhoneViewPorts ports_{relay_, store_};
  std::unique_ptr<app::WindowsAndroidControlViewState> state_;
  QList<app::LinkedAndroidDevice> homeChanges_;
  QStringList snacks_;
  app::LinkedAndroidDevice phone_{QLatin1String(kToken), QStringLiteral("Kid's phone"), 0, false};
  app::LinkedAndroidDevice otherPhone_{QLatin1String(kOtherToken), QStringLiteral("Second"), 0,
                                       false};
};

}  // namespace orvanta::testing
