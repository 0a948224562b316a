#pragma once

#include <QCoroTask>
#include <QString>

namespace orvanta::app {

// Awaits `step`. Its failure is logged on the phone's log as `what` and the error's text and
// goes no further.
QCoro::Task<> failureLogged(QCoro::Task<> step, QString what);

}  // namespace orvanta::app
