/*
 * Points the app's shared database helper at real files in a scratch folder. The guard installs a
 * factory that reports that folder and opens databases through the app's own LocalDatabase.
 */
#include "tests/support/app/disk_database.h"

#include "app/services/database_helper.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {
namespace {

class DiskDatabaseFactory : public app::DatabaseFactory {
 public:
  explicit DiskDatabaseFactory(QString folder) : folder_(std::move(folder)) {}
  QString getDatabasesPath() override { return folder_; }
  std::shared_ptr<app::LocalDatabase> openDatabase(
      const QString& path, int version, const app::LocalDatabase::CreateHook& onCreate,
      const app::LocalDatabase::UpgradeHook& onUpgrade) override {
    return app::LocalDatabase::open(path, version, onCreate, onUpgrade);
  }

 private:
  QString folder_;
};

}  // namespace

ScratchDiskDatabase::ScratchDiskDatabase() {
  app::DatabaseFactory::set(std::make_shared<DiskDatabaseFactory>(folder()));
}

ScratchDiskDatabase::~ScratchDiskDatabase() {
  // Closed while the factory is still set and the folder still exists; scratch_ is destroyed only
  // after this body has run.
  runTask(app::DatabaseHelper::instance().close());
  app::DatabaseFactory::set(nullptr);
}

std::int64_t ScratchDiskDatabase::addChild(const QString& token, const QString& name) {
  app::ChildDevice device;
  device.name = name;
  device.token = token;
  return runTask(app::DatabaseHelper::instance().addChildDevice(device));
}

}  // namespace orvanta::testing
