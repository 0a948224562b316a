// Prints the median time of flushing 100 queued phone policies through a local relay peer
// (each over its own connection, as the flush does) and of 100 echo round trips on one
// connection, and their ratio.
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/family/desktop_device_store.h"
#include "app/network/relay_channel.h"
#include "bench/support/timing.h"
#include "tests/support/app/run_task.h"
#include "tests/support/relay_peer/relay_peer_fixture.h"

namespace {

namespace app = orvanta::app;
namespace support = orvanta::testing;
constexpr int kCount = 100;
constexpr int kRuns = 5;

using orvanta::bench::median;

double flushOnce(support::RelayPeer& peer, const app::LinkedAndroidDevice& phone) {
  const auto deliveredBefore = peer.policiesFor(phone.token).size();
  for (int i = 0; i < kCount; ++i) {
    support::runTask(app::DesktopDeviceStore::queueAndroidPolicy(
        phone, app::Json{{"type", "set_app_limit"},
                         {"packageName", "com.app" + std::to_string(i)},
                         {"limitMinutes", 30}}));
  }
  QElapsedTimer timer;
  timer.start();
  support::runTask(app::DesktopDeviceStore::flushPolicies(), 60000);
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  // A run that did not deliver every policy would time something else.
  if (peer.policiesFor(phone.token).size() - deliveredBefore != kCount) std::abort();
  return ms;
}

double echoOnce(const QUrl& url) {
  return support::runTask([url]() -> QCoro::Task<double> {
    app::RelayChannel channel;
    co_await channel.open(url, std::chrono::milliseconds(5000));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kCount; ++i) {
      channel.send(app::Json{{"type", "echo"}, {"n", i}});
      co_await channel.next(QDeadlineTimer(5000));
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    co_await channel.close();
    co_return ms;
  }());
}

}  // namespace

int main() {
  support::ensureCoreApplication();
  support::ScratchAppFolder folder;
  support::RelayPeer peer;
  app::RelaySettings relay = support::useRelayPeer(peer, folder);
  relay.policyAck = std::chrono::milliseconds(5000);
  app::RelaySettings::set(relay);
  app::LinkedAndroidDevice phone;
  phone.token = QStringLiteral("bench-phone");
  support::runTask(app::DesktopDeviceStore::saveAndroids({phone}));
  peer.setPhone(phone.token, support::RelayPeer::Phone::kAcknowledges);

  std::vector<double> flushes, echoes;
  for (int run = 0; run < kRuns; ++run) {
    flushes.push_back(flushOnce(peer, phone));
    echoes.push_back(echoOnce(peer.echoUrl()));
  }
  const double flush = median(flushes), echo = median(echoes);
  std::printf("flush of %d queued policies: %.1f ms in all, %.2f ms per policy (median of %d)\n",
              kCount, flush, flush / kCount, kRuns);
  std::printf("%d echo round trips on one connection: %.1f ms, %.3f ms each\n", kCount, echo,
              echo / kCount);
  std::printf("flush per policy / echo round trip: %.1f\n", (flush / kCount) / (echo / kCount));
  return 0;
}
