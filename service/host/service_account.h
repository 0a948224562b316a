#pragma once

#include <string>

namespace orvanta::service {

// The account and rules database the background service serves, empty at start: set from
// the command line by `--service <SID> <database>`, else filled by the service host from the
// enrolled account.
std::string& ServiceAccountSid();
std::string& ServiceDatabasePath();

}  // namespace orvanta::service
