#pragma once

#include <QString>

#include "app/family/desktop_device_store.h"
#include "tests/support/relay_peer/relay_peer_fixture.h"

namespace orvanta::testing {

// Reaches the stored pending-policy map.
struct PendingProbe : app::DesktopDeviceStore {
  static app::Json stored();
  static void store(app::Json policies);
};

// A relay peer with one linked phone ("phone-1") and one linked PC ("PC-1").
class PendingPolicyTest : public RelayPeerTest {
 protected:
  PendingPolicyTest();

  QString queueFile() const;
  app::Json stored() const { return PendingProbe::stored(); }
  void flush();

  app::LinkedAndroidDevice phone_;
  app::LinkedRemoteDevice pc_;
};

}  // namespace orvanta::testing
