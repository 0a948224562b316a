// The "Unlink" of a device view: the host removes the device at once, without asking again.
#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace orvanta::app {

using UnlinkCallback = std::function<QCoro::Task<>()>;

// Runs `onUnlink`; a failure leaves the device shown and its message goes to the snack bar.
QCoro::Task<> unlinkAndReport(QPointer<QWidget> view, UnlinkCallback onUnlink);

}  // namespace orvanta::app
