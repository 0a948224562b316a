// The app library's choice of app for its entry-point arguments.
#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>

#include "app/family/dashboard/ports/app_ports.h"

namespace orvanta::app {

// The request id when the arguments are exactly "--family-location" and 32 lower-case
// hexadecimal digits; nothing for every other list.
std::optional<QString> locationRequestId(const QStringList& arguments);

// Fills `root` with the location-request app or the family app and returns the app's widget.
QWidget* runWindowsFamilyApp(QWidget* root, const QStringList& arguments, const AppPorts& ports);

}  // namespace orvanta::app
