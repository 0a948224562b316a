#pragma once

#include <QCoroTask>
#include <functional>
#include <memory>

#include "app/services/drive.h"

namespace orvanta::app {

// Signs in with drive access and gives a drive client, or none without a signed-in account:
// through GoogleAuthService, whose sign-in facility this platform does not have (so here it
// gives none), unless a connector was set in its place.
using DriveConnector = std::function<QCoro::Task<std::shared_ptr<Drive>>()>;
QCoro::Task<std::shared_ptr<Drive>> buildDriveApiBackground();
void setDriveConnector(DriveConnector connector);  // an empty one restores the sign-in

// Whether any connection is up. This platform reports none of its own state: always true
// unless a test says otherwise.
bool hasInternetConnection();
void setInternetConnection(std::function<bool()> probe);

}  // namespace orvanta::app
