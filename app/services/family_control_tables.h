#pragma once

#include "app/services/local_database.h"

namespace orvanta::app {

// The family rule store's tables in the local database, each created only when missing.
void createFamilyControlTables(LocalDatabase& db);

}  // namespace orvanta::app
