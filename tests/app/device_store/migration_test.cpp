#include "app/support/app_errors.h"
#include "app/support/async_preferences.h"
#include "app/support/legacy_preferences.h"
#include "tests/app/device_store/store_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

using testing::runTask;
using Store = DesktopDeviceStore;

const QString kPcs = QLatin1String(Store::kLinkedRemoteDevicesKey);
const QString kPhones = QLatin1String(Store::kLinkedAndroidsKey);
const QString kAdminId = QLatin1String(Store::kAdminIdKey);

class MigrationTest : public StoreTest {};

TEST_F(MigrationTest, LegacyValuesMoveIntoMissingFilesAsTheyStand) {
  LegacyPreferences::setString(kPhones, QStringLiteral(R"([{"token":"p"}])"));
  LegacyPreferences::setString(kAdminId, QStringLiteral(" win_admin_old "));
  runTask(AsyncPreferences::setString(kPcs, QStringLiteral(R"([{"deviceId":"pc"}])")));
  LegacyPreferences::setString(kPcs, QStringLiteral(R"([{"deviceId":"ignored"}])"));

  runTask(Store::migrateDeviceLinks());
  EXPECT_EQ(readFile(durable(kPhones)), QByteArray(R"([{"token":"p"}])"));
  EXPECT_EQ(readFile(durable(kAdminId)), QByteArray(" win_admin_old "));
  EXPECT_EQ(readFile(durable(kPcs)), QByteArray(R"([{"deviceId":"pc"}])"));
  EXPECT_EQ(runTask(Store::loadRemoteDevices()).at(0).deviceId, QStringLiteral("pc"));
  EXPECT_EQ(runTask(Store::getOrCreateAdminId()), QStringLiteral("win_admin_old"));
}

TEST_F(MigrationTest, ExistingFilesAreLeftUntouched) {
  writeFile(durable(kPhones), "kept");
  LegacyPreferences::setString(kPhones, QStringLiteral(R"([{"token":"p"}])"));
  runTask(Store::migrateDeviceLinks());
  EXPECT_EQ(readFile(durable(kPhones)), QByteArray("kept"));
}

TEST_F(MigrationTest, AnEmptyCurrentValueWritesNothingAndHidesTheLegacyOne) {
  runTask(AsyncPreferences::setString(kPhones, QString()));
  LegacyPreferences::setString(kPhones, QStringLiteral(R"([{"token":"p"}])"));
  runTask(Store::migrateDeviceLinks());
  EXPECT_FALSE(readFile(durable(kPhones)));
}

TEST_F(MigrationTest, ALegacyValueThatIsNotATextFails) {
  LegacyPreferences::setBool(kPcs, true);
  EXPECT_THROW(runTask(Store::migrateDeviceLinks()), FormatError);
  EXPECT_FALSE(readFile(durable(kPcs)));
}

}  // namespace
}  // namespace orvanta::app
