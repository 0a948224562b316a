// Prints the median time per operation of saving and loading 200 linked PCs (sealed, through
// the serial queue) and of a bare durable write of the same bytes, and their ratio.
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/family/desktop_device_store.h"
#include "bench/support/timing.h"
#include "platform/fs/files.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"

namespace {

using orvanta::app::DesktopDeviceStore;
using orvanta::app::LinkedRemoteDevice;

using orvanta::bench::medianMicros;

}  // namespace

int main() {
  orvanta::testing::ScratchAppFolder folder;
  QList<LinkedRemoteDevice> devices;
  for (int i = 0; i < 200; ++i) {
    const QString n = QString::number(i);
    devices.append({QStringLiteral("device-") + n, QStringLiteral("PC ") + n,
                    QStringLiteral("token-%1-abcdef").arg(n),
                    QStringLiteral("win_admin_00000000-0000-4000-8000-000000000000"), i * 60,
                    i % 2 == 0});
  }
  constexpr int kRounds = 101;
  const double save = medianMicros(
      kRounds, [&] { orvanta::testing::runTask(DesktopDeviceStore::saveRemoteDevices(devices)); });
  const double load = medianMicros(kRounds, [&] {
    if (orvanta::testing::runTask(DesktopDeviceStore::loadRemoteDevices()).size() != devices.size())
      std::abort();
  });

  QFile stored(folder.file(QStringLiteral("windows_linked_employees_v1.json")));
  if (!stored.open(QIODevice::ReadOnly)) return 1;
  const std::string bytes = stored.readAll().toStdString();
  const std::string bare = folder.file(QStringLiteral("bare.json")).toStdString();
  const double write = medianMicros(kRounds, [&] {
    if (!orvanta::platform::ReplaceFileDurably(bare, bytes)) std::abort();
  });

  std::printf("200 linked PCs, %zu bytes sealed, median of %d rounds\n", bytes.size(), kRounds);
  std::printf("  save (seal + durable write): %9.1f us\n", save);
  std::printf("  load (read + open + decode): %9.1f us\n", load);
  std::printf("  bare durable write:          %9.1f us\n", write);
  std::printf("  save / bare write:           %9.2f\n", save / write);
  return 0;
}
