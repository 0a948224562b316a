#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include "app/support/json.h"

namespace orvanta::app {

// The Windows parent's side of the family relay protocol: its endpoint and the messages with
// which it registers and recognises a phone's acknowledgement.
class FamilyRelayProtocol {
 public:
  FamilyRelayProtocol() = delete;

  static constexpr const char* kDesktopParentName = "Desktop Admin";
  // The longest frame, in characters, that the relay passes on.
  static constexpr qsizetype kMaxFrameChars = 204800;

  // "wss://" + relay host with no path and the one query member authKey = the relay access
  // key, percent-encoded. Loads the configuration first when no key is held, ignoring a
  // failure of that load.
  static QCoro::Task<QUrl> _androidFamilyEndpoint();

  static Json registerMessage(const QString& deviceId, const QString& role);
  static Json registerParentMessage(const QString& childId, const QString& parentId);
  // A family_policy_applied from `childId` for `commandId`.
  static bool isPolicyAcknowledgement(const Json& frame, const QString& childId,
                                      const QString& commandId);
};

}  // namespace orvanta::app
