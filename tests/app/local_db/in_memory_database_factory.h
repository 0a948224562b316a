#pragma once

#include <QString>
#include <memory>

#include "app/services/database_factory.h"
#include "app/services/database_helper.h"
#include "tests/support/app/run_task.h"

namespace orvanta::testing {

// A database driver for tests: every open gets a fresh SQLite database in memory, and the path
// and version asked for are kept.
class InMemoryDatabaseFactory : public app::DatabaseFactory {
 public:
  QString getDatabasesPath() override { return QStringLiteral("/databases"); }
  std::shared_ptr<app::LocalDatabase> openDatabase(
      const QString& path, int version, const app::LocalDatabase::CreateHook& onCreate,
      const app::LocalDatabase::UpgradeHook& onUpgrade) override {
    ++opens;
    openedPath = path;
    openedVersion = version;
    return app::LocalDatabase::open(QStringLiteral(":memory:"), version, onCreate, onUpgrade);
  }

  int opens = 0;
  QString openedPath;
  int openedVersion = 0;
};

// Registers an in-memory driver for the lifetime of the guard and closes the shared database
// at its end, so that every test starts from an empty database.
class ScopedInMemoryDatabase {
 public:
  ScopedInMemoryDatabase() : factory_(std::make_shared<InMemoryDatabaseFactory>()) {
    app::DatabaseFactory::set(factory_);
  }
  ~ScopedInMemoryDatabase() {
    runTask(app::DatabaseHelper::instance().close());
    app::DatabaseFactory::set(nullptr);
  }
  ScopedInMemoryDatabase(const ScopedInMemoryDatabase&) = delete;
  ScopedInMemoryDatabase& operator=(const ScopedInMemoryDatabase&) = delete;

  InMemoryDatabaseFactory& factory() { return *factory_; }
  app::LocalDatabase& db() { return *runTask(app::DatabaseHelper::instance().database()); }

 private:
  std::shared_ptr<InMemoryDatabaseFactory> factory_;
};

}  // namespace orvanta::testing
