#pragma once

#include <QSignalSpy>
#include <vector>

#include "tests/app/phone_relay/phone_relay_fixture.h"
#include "tests/support/app/scripted_host.h"

namespace orvanta::testing {

// The phone client's handling of incoming messages, driven frame by frame, with a scripted
// native side; the answers go out through the relay peer.
class IncomingTest : public PhoneRelayTest {
 protected:
  static constexpr const char* kFlashlight = "com.brindle.flashlight";
  static constexpr const char* kLinkedParent = "linked-parent-token-ddddddddddd";

  IncomingTest();

  // Takes the role and connects (the own id is the token).
  void connectAsChild();
  void connectAsParent();
  // One message through the client's handling, to its end.
  void handle(const app::Json& message, std::optional<QString> verifiedPushRecipient = {});
  void handleRaw(const QString& raw);
  int notifications() const { return static_cast<int>(changed_.count()); }

  // The family event rows as {event_type, title, subtitle}, oldest first.
  std::vector<app::Json> events();
  std::vector<app::Json> rows(const std::string& sql);
  // The frames this device sent after its register frames (connection 1).
  QList<app::Json> sentFrames(int count);
  static app::Json pref(const QString& key);
  void linkParent(const QString& parentId);

  ScriptedHost host_;
  QSignalSpy changed_{service_.get(), &app::FamilyWsService::changed};
  int registerFrames_ = 1;
};

}  // namespace orvanta::testing
