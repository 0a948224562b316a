#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace orvanta::testing {

// Plays the relay bridge towards a request server: relayed commands go over the real socket from
// a child running as the service's account, and the pairing files beside the rules database are
// written and taken as the bridge does. The file side runs in the test's own process (root), since
// the scratch folder belongs to root, not to the service's account as the data folder would.
class StandInRelayBridge {
 public:
  // Nothing when the service's account neither exists nor can be made.
  static std::optional<StandInRelayBridge> Create(std::string pipe_name, std::string database_path);

  uid_t Uid() const { return uid_; }

  // Sends "relay\t" + command; the reply, or nothing when none came.
  std::optional<std::string> Relay(std::string_view command) const;

  // The pairing state the app is shown.
  bool WritePairingState(std::string_view json) const;
  bool RemovePairingState() const;
  // True when a new invitation was asked for; the request file is removed.
  bool TakePairRequest() const;
  // The parent id waiting to be unlinked, if any; the request file is removed.
  std::optional<std::string> TakeUnlinkRequest() const;

 private:
  StandInRelayBridge(uid_t uid, std::string pipe_name, std::string database_path)
      : uid_(uid), pipe_name_(std::move(pipe_name)), database_path_(std::move(database_path)) {}

  uid_t uid_;
  std::string pipe_name_;
  std::string database_path_;
};

}  // namespace orvanta::testing
