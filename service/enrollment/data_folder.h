#pragma once

#include <string>

namespace orvanta::service {

// The service's data folder: the common application-data folder (/var/lib, or
// ORVANTA_COMMON_DATA) joined with "OrvantaFamilyPackage".
std::string CommonDataFolder();

// The rules database of an account in the data folder: "<folder>/<SID>.sqlite3".
std::string AccountDatabasePath(const std::string& folder, const std::string& sid);

// The folder may hold the enrolled account and its secrets: a real directory owned by root or
// the service account that nobody else can write to and others cannot enter or read.
bool IsTrustedDataFolder(const std::string& folder);

}  // namespace orvanta::service
