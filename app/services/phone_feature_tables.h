#pragma once

namespace orvanta::app {

class LocalDatabase;

// Tables of the phone's medicines, location-request log, daily health values (written by the
// phone's native side) and backups, in the local database.
void createPhoneFeatureTables(LocalDatabase& db);

}  // namespace orvanta::app
