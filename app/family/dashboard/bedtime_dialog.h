#pragma once

#include <QDialog>
#include <QTime>
#include <functional>
#include <optional>

#include "app/family/dashboard/bedtime_values.h"

class QCheckBox;
class QPushButton;

namespace orvanta::app {

// "Scheduled Downtime • This PC": edits this PC's bedtime; the values are kept only in the
// dialog until it closes. Accepted means "Save".
class BedtimeDialog : public QDialog {
  Q_OBJECT

 public:
  // Asks for a time of day, preset to the given one; none when cancelled.
  using TimePicker = std::function<std::optional<QTime>(QWidget* parent, QTime preset)>;
  BedtimeDialog(const BedtimeValues& values, TimePicker pickTime, QWidget* parent = nullptr);

  BedtimeValues values() const;

 private:
  void pick(QPushButton* row, QTime& time);
  void showTimes();

  TimePicker pickTime_;
  QCheckBox* enabled_ = nullptr;
  QPushButton* startRow_ = nullptr;
  QPushButton* endRow_ = nullptr;
  QTime start_;
  QTime end_;
};

// A small dialog with an hour-and-minute field.
std::optional<QTime> pickTimeOfDay(QWidget* parent, QTime preset);

}  // namespace orvanta::app
