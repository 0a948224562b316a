#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QString>
#include <QTime>
#include <optional>

#include "app/family/dashboard/kit/time_of_day_picker.h"

class QCheckBox;
class QPushButton;
class QWidget;

namespace orvanta::app {

// An app's daily allowed hours on a remote PC; minutes of the day.
struct AllowedHours {
  bool restricted = false;
  int startMinute = 540;
  int endMinute = 1320;
  bool operator==(const AllowedHours&) const = default;
};

// "Allowed Schedule • <title>": a switch and, while it is on, the start and end rows, each
// opening the time picker. Accepted means "Save".
class RemoteAllowedHoursDialog : public QDialog {
  Q_OBJECT

 public:
  using TimePicker = TimeOfDayPicker;
  RemoteAllowedHoursDialog(const QString& title, const AllowedHours& hours, TimePicker pickTime,
                           QWidget* parent = nullptr);

  AllowedHours hours() const;

 private:
  void pick(QTime* time);
  void showState();

  TimePicker pickTime_;
  QCheckBox* restricted_;
  QPushButton* startRow_ = nullptr;
  QPushButton* endRow_ = nullptr;
  QTime start_;
  QTime end_;
};

// The app's allowed hours as the dialog opens at them: on only when both minutes are given and
// neither is negative; 9:00 and 22:00 stand in for a missing one.
AllowedHours allowedHoursOf(std::optional<std::int64_t> start, std::optional<std::int64_t> end);

// Opens the dialog; the hours, or none unless saved.
QCoro::Task<std::optional<AllowedHours>> editRemoteAllowedHours(
    QWidget* parent, QString title, AllowedHours hours,
    RemoteAllowedHoursDialog::TimePicker pickTime);

}  // namespace orvanta::app
