#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

#include "app/family/dashboard/device_controls/bedtime_values.h"
#include "app/family/dashboard/kit/time_of_day_picker.h"

class QCheckBox;
class QPushButton;

namespace orvanta::app {

// "Scheduled Downtime • This PC": edits this PC's bedtime; the values are kept only in the
// dialog until it closes. Accepted means "Save".
class BedtimeDialog : public QDialog {
  Q_OBJECT

 public:
  // Asks for a time of day, preset to the given one; none when cancelled.
  using TimePicker = TimeOfDayPicker;
  // `title` names the device: "Scheduled Downtime • <device>" for a linked PC.
  BedtimeDialog(const BedtimeValues& values, TimePicker pickTime, QWidget* parent = nullptr,
                const QString& title = QStringLiteral("Scheduled Downtime • This PC"));

  BedtimeValues values() const;

 private:
  void pick(QTime* time);
  void showTimes();

  TimePicker pickTime_;
  QCheckBox* enabled_ = nullptr;
  QPushButton* startRow_ = nullptr;
  QPushButton* endRow_ = nullptr;
  QTime start_;
  QTime end_;
};

}  // namespace orvanta::app
