// The dashboard's device lists: every link and unlink is built on the stored list inside the
// store's queue, so entries never loaded here, or changed at the same moment, survive.
#include "app/family/dashboard/state/device_directory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include "app/family/desktop_device_store.h"
#include "app/support/app_errors.h"
#include "tests/app/dashboard_support/busy_store.h"
#include "tests/app/dashboard_support/qt_print.h"
#include "tests/support/app/app_test_environment.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

using testing::runTask;
using Store = DesktopDeviceStore;

LinkedRemoteDevice pc(const char* id, const char* token = "t") {
  return {id, id, token, "win_admin_a", 0, true};
}
LinkedAndroidDevice phone(const char* token, std::int64_t minutes = 0, bool online = false) {
  return {token, token, minutes, online};
}

class DeviceDirectoryTest : public ::testing::Test {
 protected:
  testing::ScratchAppFolder folder_;
  DeviceDirectory directory_;
};

TEST_F(DeviceDirectoryTest, LinkingWithNothingLoadedKeepsEveryStoredPc) {
  runTask(Store::saveRemoteDevices({pc("pc-1"), pc("pc-2")}));
  QSignalSpy changed(&directory_, &DeviceDirectory::changed);
  ASSERT_TRUE(directory_.remoteDevices().isEmpty());

  runTask(directory_.linkRemote(pc("pc-3")));
  const QList<LinkedRemoteDevice> all{pc("pc-1"), pc("pc-2"), pc("pc-3")};
  EXPECT_EQ(runTask(Store::loadRemoteDevices()), all);
  EXPECT_EQ(directory_.remoteDevices(), all);
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(DeviceDirectoryTest, RelinkingReplacesTheEntryAndMovesItToTheEnd) {
  runTask(Store::saveRemoteDevices({pc("pc-1"), pc("pc-2", "old"), pc("pc-3")}));
  runTask(directory_.linkRemote(pc("pc-2", "new")));
  EXPECT_EQ(runTask(Store::loadRemoteDevices()),
            (QList<LinkedRemoteDevice>{pc("pc-1"), pc("pc-3"), pc("pc-2", "new")}));

  runTask(Store::saveAndroids({phone("a", 40, true), phone("b"), phone("c")}));
  runTask(directory_.linkAndroid(phone("a")));
  EXPECT_EQ(runTask(Store::loadAndroids()),
            (QList<LinkedAndroidDevice>{phone("b"), phone("c"), phone("a")}));
  EXPECT_EQ(directory_.androidDevices(), runTask(Store::loadAndroids()));
}

TEST_F(DeviceDirectoryTest, LinkAndUnlinkAtTheSameMomentBothTakeEffect) {
  runTask(Store::saveRemoteDevices({pc("pc-1"), pc("pc-2")}));
  runTask(Store::saveAndroids({phone("a"), phone("b")}));
  auto linkPc = directory_.linkRemote(pc("pc-3"));
  auto unlinkPc = directory_.unlinkRemote(QStringLiteral("pc-1"));
  auto unlinkPhone = directory_.unlinkAndroid(QStringLiteral("a"));
  auto linkPhone = directory_.linkAndroid(phone("c"));
  runTask(std::move(linkPc));
  runTask(std::move(unlinkPc));
  runTask(std::move(unlinkPhone));
  runTask(std::move(linkPhone));
  EXPECT_EQ(runTask(Store::loadRemoteDevices()),
            (QList<LinkedRemoteDevice>{pc("pc-2"), pc("pc-3")}));
  EXPECT_EQ(runTask(Store::loadAndroids()), (QList<LinkedAndroidDevice>{phone("b"), phone("c")}));
  EXPECT_EQ(directory_.remoteDevices(), (QList<LinkedRemoteDevice>{pc("pc-2"), pc("pc-3")}));
  EXPECT_EQ(directory_.androidDevices(), (QList<LinkedAndroidDevice>{phone("b"), phone("c")}));
}

TEST_F(DeviceDirectoryTest, DamagedStoredListIsNeitherOverwrittenNorTakenIn) {
  runTask(directory_.linkRemote(pc("pc-1")));
  const QString file =
      folder_.file(QLatin1String(Store::kLinkedRemoteDevicesKey) + QStringLiteral(".json"));
  {
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("enc_v1:not sealed at all");
  }
  EXPECT_THROW(runTask(directory_.linkRemote(pc("pc-2"))), AppError);
  EXPECT_THROW(runTask(directory_.reloadRemoteDevices()), AppError);
  EXPECT_EQ(directory_.remoteDevices(), QList<LinkedRemoteDevice>{pc("pc-1")});
  QFile kept(file);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("enc_v1:not sealed at all"));
}

TEST_F(DeviceDirectoryTest, ReplacingInMemoryStoresNothing) {
  runTask(directory_.linkAndroid(phone("a")));
  directory_.replaceAndroid(phone("a", 25, true));
  directory_.replaceAndroid(phone("unknown", 9, true));
  EXPECT_EQ(directory_.androidDevices(), QList<LinkedAndroidDevice>{phone("a", 25, true)});
  EXPECT_EQ(runTask(Store::loadAndroids()), QList<LinkedAndroidDevice>{phone("a")});
}

// A view's fresher record of an entry survives edits of other entries; the entry an edit
// writes is taken as written, not as memory knew it.
TEST_F(DeviceDirectoryTest, EditsKeepWhatMemoryKnowsOfTheOtherEntriesOnly) {
  runTask(Store::saveAndroids({phone("a"), phone("b")}));
  runTask(directory_.reloadAndroids());
  directory_.replaceAndroid(phone("a", 25, true));
  directory_.replaceAndroid(phone("b", 5, true));

  runTask(directory_.linkAndroid(phone("c")));
  EXPECT_EQ(directory_.androidDevices(),
            (QList<LinkedAndroidDevice>{phone("a", 25, true), phone("b", 5, true), phone("c")}));
  runTask(directory_.linkAndroid(phone("b")));  // relinked: as stored now
  EXPECT_EQ(directory_.androidDevices(),
            (QList<LinkedAndroidDevice>{phone("a", 25, true), phone("c"), phone("b")}));
  runTask(directory_.unlinkAndroid("c"));
  EXPECT_EQ(directory_.androidDevices(),
            (QList<LinkedAndroidDevice>{phone("a", 25, true), phone("b")}));
  EXPECT_EQ(runTask(Store::loadAndroids()), (QList<LinkedAndroidDevice>{phone("a"), phone("b")}));
}

// The context bounds the change in memory only: the store takes the edit in any case.
TEST_F(DeviceDirectoryTest, AnEditWhoseContextWentIsStoredButNotTakenIn) {
  runTask(Store::saveRemoteDevices({pc("pc-1"), pc("pc-2")}));
  runTask(directory_.reloadRemoteDevices());
  QSignalSpy changed(&directory_, &DeviceDirectory::changed);
  auto context = std::make_unique<QObject>();
  auto busy = testing::BusyStore::holdQueue();
  auto unlink = directory_.unlinkRemote("pc-1", context.get());
  context.reset();
  runTask(std::move(busy));
  runTask(std::move(unlink));
  EXPECT_EQ(runTask(Store::loadRemoteDevices()), QList<LinkedRemoteDevice>{pc("pc-2")});
  EXPECT_EQ(directory_.remoteDevices(), (QList<LinkedRemoteDevice>{pc("pc-1"), pc("pc-2")}));
  EXPECT_EQ(changed.count(), 0);

  QObject kept;
  runTask(directory_.unlinkRemote("pc-2", &kept));
  EXPECT_TRUE(directory_.remoteDevices().isEmpty());
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(DeviceDirectoryTest, ADirectoryGoneDuringTheWriteStillStoresTheLink) {
  auto directory = std::make_unique<DeviceDirectory>();
  auto link = directory->linkRemote(pc("pc-1"));
  directory.reset();
  runTask(std::move(link));
  EXPECT_EQ(runTask(Store::loadRemoteDevices()), QList<LinkedRemoteDevice>{pc("pc-1")});
}

}  // namespace
}  // namespace orvanta::app
