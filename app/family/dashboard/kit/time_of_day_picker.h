#pragma once

#include <QCoroTask>
#include <QTime>
#include <optional>

class QWidget;

namespace orvanta::app {

// The hour-and-minute picker, opened at `initial`; the chosen time, or none when cancelled.
QCoro::Task<std::optional<QTime>> pickTimeOfDay(QWidget* parent, QTime initial);

}  // namespace orvanta::app
