#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace orvanta::app {

// The rule of one app of this PC: allow, block or a daily limit in hours, optional daily allowed
// hours, and the Parent PIN that the service checks. The dialog only validates; `onSave` carries
// the change out and answers an error text, or none when saved, which accepts the dialog.
class AppRuleDialog : public QDialog {
  Q_OBJECT

 public:
  using SaveRule = std::function<QCoro::Task<std::optional<QString>>(
      int ruleMinutes, std::optional<int> startMinute, std::optional<int> endMinute, QString pin)>;

  // `ruleMinutes`: -1 blocked, 0 no rule, 1 to 1440 a daily limit. The allowed hours are on
  // only when both minutes of the day are given.
  AppRuleDialog(QString title, int ruleMinutes, std::optional<int> startMinute,
                std::optional<int> endMinute, SaveRule onSave, QWidget* parent = nullptr);

  // Refused while a save runs.
  void reject() override;

 private:
  enum Mode { kAllow = 0, kBlock = -1, kDailyLimit = 1 };

  void save();
  void finishSave(const std::optional<QString>& error);
  void pickTime(bool start);
  void setError(const std::optional<QString>& text);
  void showState();

  SaveRule onSave_;
  int mode_;
  bool scheduleEnabled_;
  QTime startTime_;
  QTime endTime_;
  bool saving_ = false;

  QComboBox* modeBox_;
  QWidget* hoursRow_;
  QLineEdit* minutes_;
  QCheckBox* scheduleSwitch_;
  QWidget* scheduleRow_;
  QPushButton* startButton_;
  QPushButton* endButton_;
  QLineEdit* pin_;
  QLabel* error_;
  QPushButton* cancel_;
  QPushButton* saveButton_;
};

// A time of day as the app shows it: "9:00 AM".
QString timeOfDayText(QTime time);

}  // namespace orvanta::app
