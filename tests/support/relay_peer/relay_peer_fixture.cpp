#include "tests/support/relay_peer/relay_peer_fixture.h"

#include "app/support/app_errors.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {

bool Outcome::operator==(const Outcome& other) const {
  if (kind != other.kind) return false;
  return kind == Kind::kFormat || kind == Kind::kTimeout || message == other.message;
}

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  static const char* const kNames[] = {"ok", "state error", "argument error", "format error",
                                       "time-out"};
  return out << kNames[static_cast<int>(outcome.kind)] << " \"" << outcome.message.toStdString()
             << '"';
}

Outcome okOutcome() {
  return {};
}
Outcome stateError(const char* message) {
  return {Outcome::Kind::kState, QString::fromUtf8(message)};
}
Outcome argumentError(const char* message) {
  return {Outcome::Kind::kArgument, QString::fromUtf8(message)};
}
Outcome formatError() {
  return {Outcome::Kind::kFormat, {}};
}
Outcome timeoutError() {
  return {Outcome::Kind::kTimeout, {}};
}

Outcome outcomeOf(QCoro::Task<> task) {
  try {
    runTask(std::move(task));
    return okOutcome();
  } catch (const app::StateError& e) {
    return {Outcome::Kind::kState, e.message()};
  } catch (const app::ArgumentError& e) {
    return {Outcome::Kind::kArgument, e.message()};
  } catch (const app::FormatError& e) {
    return {Outcome::Kind::kFormat, e.message()};
  } catch (const app::TimeoutError& e) {
    return {Outcome::Kind::kTimeout, e.message()};
  }
}

app::RelaySettings useRelayPeer(const RelayPeer& peer, ScratchAppFolder& folder) {
  app::AppSettings settings = app::AppConfig::defaults();
  settings.relayHost = peer.host();
  settings.windowsFamilyRelayUrl = peer.windowsFamilyUrl();
  settings.relayAccessKey = QLatin1String(kAccessKey);
  settings.assetFolder = folder.path();  // holds no configuration asset
  folder.setSettings(settings);
  using std::chrono::milliseconds;
  // Long enough for a loaded machine to answer, short enough that waits for silence stay cheap.
  app::RelaySettings relay;
  relay.connect = milliseconds(2000);
  relay.parentAuth = milliseconds(600);
  relay.command = milliseconds(600);
  relay.locationCommand = milliseconds(600);
  relay.claimReply = milliseconds(600);
  relay.policyAck = milliseconds(600);
  relay.close = milliseconds(1000);
  relay.extraAuthorityFile = RelayPeer::authorityFile();
  return relay;
}

RelayPeerTest::RelayPeerTest() : peer_(std::make_unique<RelayPeer>()) {
  relaySettings_ = useRelayPeer(*peer_, folder_);
  apply();
}

void RelayPeerTest::TearDown() {
  EXPECT_EQ(peer_->waitUntilNoneOpen(), 0) << "a relay connection was left open";
  app::RelaySettings::reset();
}

}  // namespace orvanta::testing
