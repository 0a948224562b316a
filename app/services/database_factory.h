#pragma once

#include <QString>
#include <memory>

#include "app/services/local_database.h"

namespace orvanta::app {

// The driver that opens the app's local databases. The desktop build registers none, so every
// local-database operation fails at the databases-folder lookup with the state error
// "databaseFactory not initialized"; a phone build or a test registers one.
class DatabaseFactory {
 public:
  virtual ~DatabaseFactory() = default;
  // The platform's folder of databases.
  virtual QString getDatabasesPath() = 0;
  virtual std::shared_ptr<LocalDatabase> openDatabase(
      const QString& path, int version, const LocalDatabase::CreateHook& onCreate,
      const LocalDatabase::UpgradeHook& onUpgrade) = 0;

  // The registered factory; StateError while none is.
  static DatabaseFactory& current();
  // Registers `factory` for the process; nullptr removes it.
  static void set(std::shared_ptr<DatabaseFactory> factory);
};

}  // namespace orvanta::app
