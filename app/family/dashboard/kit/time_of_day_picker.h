#pragma once

#include <QCoroTask>
#include <QTime>
#include <functional>
#include <optional>

class QWidget;

namespace orvanta::app {

// The hour-and-minute picker, opened at `initial`; the chosen time, or none when cancelled.
QCoro::Task<std::optional<QTime>> pickTimeOfDay(QWidget* parent, QTime initial);

// A picker of that form; tests give scripted ones.
using TimeOfDayPicker = std::function<QCoro::Task<std::optional<QTime>>(QWidget*, QTime)>;

// Opens `picker` over `dialog` at `*time`; a picked time replaces it (hour and minute) and then
// `onPicked` runs. Nothing happens once the dialog is gone.
void pickTimeInto(QWidget* dialog, const TimeOfDayPicker& picker, QTime* time,
                  std::function<void()> onPicked);

}  // namespace orvanta::app
