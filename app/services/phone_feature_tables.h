#pragma once

namespace orvanta::app {

class LocalDatabase;

// Tables of the phone's medicines, location-request log and backups, in the local database.
void createPhoneFeatureTables(LocalDatabase& db);

}  // namespace orvanta::app
