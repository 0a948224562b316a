// "Select range": the first and the last day of a custom report period, each between the
// earliest and the latest day allowed; the last day is never before the first. Accepted means
// the range was confirmed.
#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;

namespace orvanta::app {

class DateRangePicker : public QDialog {
  Q_OBJECT

 public:
  DateRangePicker(QDate first, QDate last, QDate earliest, QDate latest, QWidget* parent);

  QDate first() const;
  QDate last() const;

 private:
  QDateEdit* first_;
  QDateEdit* last_;
};

}  // namespace orvanta::app
