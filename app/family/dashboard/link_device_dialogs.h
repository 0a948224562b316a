#pragma once

#include <QCoroTask>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvanta::app {

class DashboardController;
class DeviceDirectory;

// "Link Connected Device": claims a remote PC by the device code or pairing JSON its own
// dashboard shows, stores it and selects it. A failure shows its text under the fields and
// leaves both fields as typed for another try.
class LinkConnectedDeviceDialog : public QDialog {
  Q_OBJECT

 public:
  explicit LinkConnectedDeviceDialog(QWidget* parent = nullptr);

  QString name() const;
  QString code() const;
  bool busy() const { return busy_; }
  void setBusy(bool busy);
  void setError(const QString& text);  // "" hides the error line

 signals:
  void linkRequested();

 private:
  QLineEdit* name_;
  QLineEdit* code_;
  QLabel* error_;
  QPushButton* cancel_;
  QPushButton* link_;
  bool busy_ = false;
};

// "Link Android Device": adds a phone by its relay token, stores it and selects it. An empty
// token does nothing; a failure to store is shown under the fields.
class LinkAndroidDeviceDialog : public QDialog {
  Q_OBJECT

 public:
  explicit LinkAndroidDeviceDialog(QWidget* parent = nullptr);

  QString name() const;
  QString token() const;
  void setError(const QString& text);

 signals:
  void linkRequested();

 private:
  QLineEdit* name_;
  QLineEdit* token_;
  QLabel* error_;
};

// `_linkEmployeeDialog` and `_linkAndroidDialog`: the dialog over `parent`; each link is made
// through `directory` and, while the dashboard lives, taken into its lists and selected. They
// end when the dialog closes.
QCoro::Task<> linkEmployeeDialog(QWidget* parent, DashboardController& dashboard,
                                 DeviceDirectory& directory);
QCoro::Task<> linkAndroidDialog(QWidget* parent, DashboardController& dashboard,
                                DeviceDirectory& directory);

}  // namespace orvanta::app
