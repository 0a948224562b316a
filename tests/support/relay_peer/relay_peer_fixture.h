#pragma once

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QString>
#include <memory>
#include <ostream>

#include "app/network/relay_settings.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/relay_peer/relay_peer.h"

namespace orvanta::testing {

inline constexpr const char* kAccessKey = "peer+key/with=signs";

// How an operation ended: normally, or with which kind of app error and message.
struct Outcome {
  enum class Kind { kOk, kState, kArgument, kFormat, kTimeout };
  Kind kind = Kind::kOk;
  QString message;  // the error's message; not compared for kFormat and kTimeout

  bool operator==(const Outcome& other) const;
  friend std::ostream& operator<<(std::ostream& out, const Outcome& outcome);
};
Outcome okOutcome();
Outcome stateError(const char* message);
Outcome argumentError(const char* message);
Outcome formatError();
Outcome timeoutError();
// Runs `task` to its end and says how it ended.
Outcome outcomeOf(QCoro::Task<> task);

// Points the app's relay host, Windows family relay URL and access key in `folder` at `peer`
// and returns relay settings with short waits that trust the test authority (not yet applied).
app::RelaySettings useRelayPeer(const RelayPeer& peer, ScratchAppFolder& folder);

// A scratch app folder whose relay host, Windows family relay URL and access key lead to a
// fresh relay peer, with short waits; every test ends with every connection closed.
class RelayPeerTest : public ::testing::Test {
 protected:
  RelayPeerTest();
  void TearDown() override;

  // The waits in force for this test; change and apply().
  app::RelaySettings relaySettings_;
  void apply() { app::RelaySettings::set(relaySettings_); }

  ScratchAppFolder folder_;
  std::unique_ptr<RelayPeer> peer_;
};

}  // namespace orvanta::testing
