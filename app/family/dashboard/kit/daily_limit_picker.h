#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QPushButton>
#include <optional>

class QLineEdit;

namespace orvanta::app {

// "Set Daily Screen Time Limit": preset chips and a custom hours field. Accepted, `minutes()`
// is the field's hours in minutes; Apply is enabled only while the field reads as hours.
class DailyLimitPicker : public QDialog {
  Q_OBJECT

 public:
  // A limit below 1 opens as 24 hours, the default.
  explicit DailyLimitPicker(int currentMinutes, QWidget* parent = nullptr);

  std::optional<int> minutes() const;

 private:
  void chooseChip(int hours);
  void onTextChanged(const QString& text);
  void showSelection();

  int selection_;
  QLineEdit* hours_;
  QList<QPair<int, QPushButton*>> chips_;
  QPushButton* apply_;
};

// Opens the picker at `currentMinutes`; the chosen minutes (1 to 1440), or none when cancelled
// or dismissed.
QCoro::Task<std::optional<int>> pickDailyLimitDialog(QWidget* parent, int currentMinutes);

}  // namespace orvanta::app
