#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/support/json.h"

class QWidget;

namespace orvanta::app {

class DashboardController;
class ServicePort;

// The app controls section's work with the service. Each flow stops after every wait once
// `screen` is gone (and, for the kill switch, once the session token changed).

// Saves a program's rule, then its allowed hours (none for both removes them), with the Parent
// PIN: none when both were saved, else the message to show.
QCoro::Task<std::optional<QString>> saveAppRule(ServicePort& service, QString program,
                                                int ruleMinutes, std::optional<int> startMinute,
                                                std::optional<int> endMinute, QString pin);

// Opens the rule dialog for an app row; refreshes the dashboard once a rule was saved.
QCoro::Task<> editAppRule(QWidget* screen, DashboardController& controller, Json row);

// Opens the kill-switch dialog for an app row of this PC and saves the choice with the session
// token; tells the outcome in the snack bar. Nothing without an open session.
QCoro::Task<> editLocalKillSwitch(QWidget* screen, DashboardController& controller, Json row);

}  // namespace orvanta::app
