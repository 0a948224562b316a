#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace orvanta::app {

// "Child Login PIN": the child types the PIN; "Unlock" checks it against the stored value
// (off the UI thread) and closes with Accepted on a match, else shows the error and stays.
class ChildLoginPinDialog : public QDialog {
  Q_OBJECT

 public:
  ChildLoginPinDialog(QString stored, QWidget* parent = nullptr);

 private:
  void unlock();

  QString stored_;
  QLineEdit* field_;
  QLabel* error_;
  bool checking_ = false;
};

// The child view's way in: "Child Login PIN Not Set" when no PIN is stored (false once closed),
// else the PIN dialog (true on a match).
QCoro::Task<bool> askChildLogin(QWidget* parent, std::optional<QString> stored);

}  // namespace orvanta::app
