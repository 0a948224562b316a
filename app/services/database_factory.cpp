#include "app/services/database_factory.h"

#include <utility>

#include "app/support/app_errors.h"

namespace orvanta::app {
namespace {

std::shared_ptr<DatabaseFactory>& registered() {
  static std::shared_ptr<DatabaseFactory> factory;
  return factory;
}

}  // namespace

DatabaseFactory& DatabaseFactory::current() {
  if (!registered()) {
    throw StateError(
        QStringLiteral("databaseFactory not initialized: no local database driver is registered on "
                       "this platform"));
  }
  return *registered();
}

void DatabaseFactory::set(std::shared_ptr<DatabaseFactory> factory) {
  registered() = std::move(factory);
}

}  // namespace orvanta::app
