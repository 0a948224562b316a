// A writer killed for real after the side file is written and before the rename.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "tests/app/device_store/store_fixture.h"
#include "tests/support/app/run_task.h"

namespace {

// Set only in the child that is to die at its next rename.
std::atomic<bool> killAtRename{false};

}  // namespace

// Stands in for the C library's rename in this binary, so the kill lands exactly between the
// synced side file and the replacing move; otherwise it passes the call on.
extern "C" int rename(const char* from, const char* to) noexcept {
  if (killAtRename.load()) ::kill(::getpid(), SIGKILL);
  using Rename = int (*)(const char*, const char*);
  static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
  return real(from, to);
}

namespace orvanta::app {
namespace {

using testing::runTask;
using Store = DesktopDeviceStore;

class InterruptedWriteTest : public StoreTest {};

TEST_F(InterruptedWriteTest, AWriterKilledBeforeTheRenameLeavesTheOldFileIntact) {
  // The child must be a fork of this process so that it writes into this test's folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  const QList<LinkedRemoteDevice> old = {{"old", "Old PC", "t-old", "", 0, false}};
  runTask(Store::saveRemoteDevices(old));
  const QString path = durable(QLatin1String(Store::kLinkedRemoteDevicesKey));
  const auto before = readFile(path);
  ASSERT_TRUE(before);

  EXPECT_EXIT(
      {
        killAtRename = true;
        runTask(Store::saveRemoteDevices({{"new", "New PC", "t-new", "", 0, false}}));
        std::_Exit(0);  // reached only if no rename happened
      },
      ::testing::KilledBySignal(SIGKILL), "");

  // The side file holds the whole new list, so the kill did fall between write and rename.
  const auto side = readFile(path + QStringLiteral(".new"));
  ASSERT_TRUE(side);
  EXPECT_TRUE(side->startsWith("enc_v1:"));
  EXPECT_NE(side, before);
  EXPECT_EQ(readFile(path), before);
  EXPECT_EQ(runTask(Store::loadRemoteDevices()), old);
}

}  // namespace
}  // namespace orvanta::app
