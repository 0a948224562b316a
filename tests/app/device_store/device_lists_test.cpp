#include <QDir>

#include "app/family/sealed_text.h"
#include "app/support/app_errors.h"
#include "app/support/async_preferences.h"
#include "tests/app/device_store/store_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

using testing::runTask;
using Store = DesktopDeviceStore;

const QString kPcs = QLatin1String(Store::kLinkedRemoteDevicesKey);
const QString kPhones = QLatin1String(Store::kLinkedAndroidsKey);

class DeviceListsTest : public StoreTest {};

TEST_F(DeviceListsTest, FirstStartHasNothingStored) {
  EXPECT_TRUE(runTask(Store::loadRemoteDevices()).isEmpty());
  EXPECT_TRUE(runTask(Store::loadAndroids()).isEmpty());
  EXPECT_FALSE(runTask(Store::isHourlyAutoSyncEnabled()));
}

TEST_F(DeviceListsTest, SavedListsReadBackEqualFromSealedFiles) {
  const QList<LinkedRemoteDevice> pcs = {{"pc-1", "Den", "t1", "win_admin_x", 61, true},
                                         {"pc-2", "Café", "t2", "", 0, false}};
  const QList<LinkedAndroidDevice> phones = {{"phone-1", "Pixel", 12, false}};
  runTask(Store::saveRemoteDevices(pcs));
  runTask(Store::saveAndroids(phones));
  EXPECT_EQ(runTask(Store::loadRemoteDevices()), pcs);
  EXPECT_EQ(runTask(Store::loadAndroids()), phones);

  const auto stored = readFile(durable(kPcs));
  ASSERT_TRUE(stored);
  ASSERT_TRUE(stored->startsWith("enc_v1:"));
  EXPECT_FALSE(stored->contains("pc-1"));
  EXPECT_TRUE(
      QByteArray::fromBase64Encoding(stored->mid(7), QByteArray::AbortOnBase64DecodingErrors));
  EXPECT_FALSE(QFile::exists(durable(kPcs) + QStringLiteral(".new")));
}

struct ReaderCase {
  const char* name;
  QByteArray stored;  // the file's content
  QList<LinkedRemoteDevice> expected;
};

TEST_F(DeviceListsTest, ReaderToleratesOddEntries) {
  const ReaderCase cases[] = {
      {"empty file", "", {}},
      {"plain JSON as after a failed sealing",
       R"([{"deviceId":"a","token":"t"}])",
       {{"a", "Connected Device", "t", "", 0, false}}},
      {"sealed",
       sealStored(QStringLiteral(R"([{"deviceId":"a"}])")).toUtf8(),
       {{"a", "Connected Device", "", "", 0, false}}},
      {"elements that are not objects are skipped",
       R"([1,"x",null,[],{"deviceId":"a"}])",
       {{"a", "Connected Device", "", "", 0, false}}},
      {"entries without an id are dropped",
       R"([{"deviceId":""},{"name":"n"},{"deviceId":"b"}])",
       {{"b", "Connected Device", "", "", 0, false}}},
      {"parentId fills adminId",
       R"([{"deviceId":"a","parentId":"p"}])",
       {{"a", "Connected Device", "", "p", 0, false}}},
      {"online as text is false",
       R"([{"deviceId":"a","online":"true"}])",
       {{"a", "Connected Device", "", "", 0, false}}},
  };
  for (const auto& c : cases) {
    writeFile(durable(kPcs), c.stored);
    EXPECT_EQ(runTask(Store::loadRemoteDevices()), c.expected) << c.name;
  }
}

TEST_F(DeviceListsTest, PhonesWithoutATokenAreDropped) {
  writeFile(durable(kPhones), R"([{"token":""},{"name":"x"},{"token":"p","screenMinutes":3.7}])");
  EXPECT_EQ(runTask(Store::loadAndroids()),
            (QList<LinkedAndroidDevice>{{"p", "Android Device", 3, false}}));
}

TEST_F(DeviceListsTest, AListKeptOnlyInThePreferencesIsRead) {
  runTask(AsyncPreferences::setString(kPhones, QStringLiteral(R"([{"token":"p","name":"Old"}])")));
  EXPECT_EQ(runTask(Store::loadAndroids()), (QList<LinkedAndroidDevice>{{"p", "Old", 0, false}}));
}

// A stored list that cannot be read must not turn into an empty one that the next save
// writes over the old entries.
TEST_F(DeviceListsTest, ADamagedListRaisesAndTheSaveBuiltOnItDoesNotHappen) {
  const QByteArray damaged[] = {
      "enc_v1:AAAA",                                // not a sealed value
      "enc_v1:jDCOUfw4ibeZox1BvyZxHA==",            // padding broken
      R"([{"deviceId":"a"},{"deviceId":"b")",       // cut short
      R"({"deviceId":"a"})",                        // not a list
      R"([{"deviceId":"a","screenSeconds":"5"}])",  // a field of the wrong kind
  };
  for (const QByteArray& content : damaged) {
    writeFile(durable(kPcs), content);
    auto addDevice = []() -> QCoro::Task<> {
      auto list = co_await Store::loadRemoteDevices();
      list.append({"new", "New PC", "t", "", 0, false});
      co_await Store::saveRemoteDevices(list);
    };
    EXPECT_THROW(runTask(addDevice()), AppError) << content.toStdString();
    EXPECT_EQ(readFile(durable(kPcs)), content);
  }
}

TEST_F(DeviceListsTest, ASealedListUnderAnotherKeyRaisesInsteadOfReadingEmpty) {
  runTask(Store::saveRemoteDevices({{"pc", "PC", "t", "", 0, false}}));
  AppSettings settings = AppConfig::current();
  settings.sealingKey = QStringLiteral("0123456789abcdef0123456789abcdef");
  folder_.setSettings(settings);
  EXPECT_THROW(runTask(Store::loadRemoteDevices()), FormatError);
}

// The lists hold relay tokens: without sealing nothing is written, and the old list stays.
TEST_F(DeviceListsTest, WithoutSealingTheSaveFailsAndTheOldListStays) {
  const QList<LinkedAndroidDevice> phones = {{"p", "Pixel", 0, true}};
  runTask(Store::saveAndroids(phones));
  const auto before = readFile(durable(kPhones));
  breakSealing();
  EXPECT_THROW(runTask(Store::saveAndroids({{"q", "Other", 0, false}})), AppError);
  EXPECT_EQ(readFile(durable(kPhones)), before);
}

TEST_F(DeviceListsTest, SavesFinishInCallOrderAndTheLastWins) {
  auto first = Store::saveRemoteDevices({{"first", "A", "", "", 0, false}});
  auto second = Store::saveRemoteDevices({{"second", "B", "", "", 0, false}});
  runTask(std::move(second));
  runTask(std::move(first));
  const auto pcs = runTask(Store::loadRemoteDevices());
  ASSERT_EQ(pcs.size(), 1);
  EXPECT_EQ(pcs[0].deviceId, QStringLiteral("second"));
}

TEST_F(DeviceListsTest, AFailedSaveDoesNotHoldUpTheNextQueuedOperation) {
  // A folder where the file should be makes the replacing rename fail.
  ASSERT_TRUE(QDir().mkpath(durable(kPcs)));
  auto failing = Store::saveRemoteDevices({{"pc", "PC", "", "", 0, false}});
  auto next = Store::saveAndroids({{"p", "Pixel", 0, false}});
  EXPECT_THROW(runTask(std::move(failing)), StateError);
  runTask(std::move(next));
  EXPECT_EQ(runTask(Store::loadAndroids()).size(), 1);
}

// A writer that died after writing the side file and before the rename leaves "<file>.new"
// behind; the old file is what counts, and the next save replaces both.
TEST_F(DeviceListsTest, ALeftoverSideFileIsIgnored) {
  const QList<LinkedRemoteDevice> old = {{"old", "Old PC", "", "", 0, false}};
  runTask(Store::saveRemoteDevices(old));
  writeFile(durable(kPcs) + QStringLiteral(".new"), R"([{"deviceId":"half)");
  EXPECT_EQ(runTask(Store::loadRemoteDevices()), old);

  const QList<LinkedRemoteDevice> next = {{"next", "Next PC", "", "", 0, false}};
  runTask(Store::saveRemoteDevices(next));
  EXPECT_EQ(runTask(Store::loadRemoteDevices()), next);
  EXPECT_FALSE(QFile::exists(durable(kPcs) + QStringLiteral(".new")));
}

}  // namespace
}  // namespace orvanta::app
