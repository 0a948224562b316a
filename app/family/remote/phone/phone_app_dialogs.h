// The phone view's two dialogs of one app: its daily time limit and its allowed hours.
#pragma once

#include <QDialog>
#include <QTime>

#include "app/family/remote/phone/phone_screen_dialogs.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace orvanta::app {

// "Time Limit • <label>": one numeric field; accepted, `text()` is what was typed.
class AppLimitDialog : public QDialog {
  Q_OBJECT

 public:
  AppLimitDialog(const QString& label, const QString& initial, QWidget* parent = nullptr);
  QString text() const;

 private:
  QLineEdit* field_;
};

// "Allowed Schedule • <label>": the restriction switch and, while it is on, the two times.
class AppHoursDialog : public QDialog {
  Q_OBJECT

 public:
  AppHoursDialog(const QString& label, AppHoursChoice initial, QWidget* parent = nullptr);
  AppHoursChoice choice() const;

 private:
  void pick(bool start);
  void showState();

  QTime start_;
  QTime end_;
  QCheckBox* restrict_;
  QWidget* times_;
  QPushButton* startButton_;
  QPushButton* endButton_;
};

}  // namespace orvanta::app
