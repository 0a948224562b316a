#include <QRegularExpression>

#include "app/support/async_preferences.h"
#include "tests/app/device_store/store_fixture.h"
#include "tests/support/app/run_task.h"

namespace orvanta::app {
namespace {

using testing::runTask;
using Store = DesktopDeviceStore;

const QString kAdminId = QLatin1String(Store::kAdminIdKey);

class AdminIdTest : public StoreTest {};

bool isAdminId(const QString& id) {
  static const QRegularExpression form(QStringLiteral(
      "^win_admin_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
  return form.match(id).hasMatch();
}

TEST_F(AdminIdTest, CreatedOnceStoredPlainAndKept) {
  const QString id = runTask(Store::getOrCreateAdminId());
  EXPECT_EQ(id.size(), 46);
  EXPECT_TRUE(isAdminId(id)) << id.toStdString();
  EXPECT_EQ(readFile(durable(kAdminId)), id.toUtf8());
  EXPECT_EQ(runTask(Store::getOrCreateAdminId()), id);
}

TEST_F(AdminIdTest, CallsStartedTogetherGetTheSameId) {
  auto a = Store::getOrCreateAdminId();
  auto b = Store::getOrCreateAdminId();
  EXPECT_EQ(runTask(std::move(b)), runTask(std::move(a)));
}

TEST_F(AdminIdTest, AnIdOnlyInThePreferencesIsTrimmedAndMovedIntoTheFile) {
  runTask(AsyncPreferences::setString(kAdminId, QStringLiteral("  win_admin_kept \n")));
  EXPECT_EQ(runTask(Store::getOrCreateAdminId()), QStringLiteral("win_admin_kept"));
  EXPECT_EQ(readFile(durable(kAdminId)), QByteArray("win_admin_kept"));
}

TEST_F(AdminIdTest, AnExistingFileIsReadTrimmedAndLeftAsItIs) {
  writeFile(durable(kAdminId), " win_admin_file\n");
  EXPECT_EQ(runTask(Store::getOrCreateAdminId()), QStringLiteral("win_admin_file"));
  EXPECT_EQ(readFile(durable(kAdminId)), QByteArray(" win_admin_file\n"));
}

// A blank file counts as missing: one id is made and written, and it stays the parent's id.
TEST_F(AdminIdTest, ABlankFileGetsOneNewIdThatLasts) {
  writeFile(durable(kAdminId), " \n\t");
  const QString id = runTask(Store::getOrCreateAdminId());
  EXPECT_TRUE(isAdminId(id));
  EXPECT_EQ(readFile(durable(kAdminId)), id.toUtf8());
  EXPECT_EQ(runTask(Store::getOrCreateAdminId()), id);
}

}  // namespace
}  // namespace orvanta::app
