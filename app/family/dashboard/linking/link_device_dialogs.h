#pragma once

#include <QCoroTask>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvanta::app {

class DashboardController;
class RelayPort;

// The frame both linking dialogs share: the title, "Device / Person Name", a second field, an
// error line and the two buttons; the link button asks through linkRequested().
class LinkDeviceDialog : public QDialog {
  Q_OBJECT

 public:
  QString name() const;
  void setError(const QString& text);  // "" hides the error line

 signals:
  void linkRequested();

 protected:
  LinkDeviceDialog(const char* objectName, const QString& title, const char* fieldName,
                   const QString& fieldCaption, const QString& linkLabel, bool withAndroidDownload,
                   QWidget* parent);
  QString fieldText() const;

  QPushButton* cancel_;
  QPushButton* link_;

 private:
  QLineEdit* name_;
  QLineEdit* field_;
  QLabel* error_;
};

// "Link Connected Device": claims a remote PC by the device code or pairing JSON its own
// dashboard shows, stores it and selects it. A failure shows its text under the fields and
// leaves both fields as typed for another try.
class LinkConnectedDeviceDialog : public LinkDeviceDialog {
  Q_OBJECT

 public:
  explicit LinkConnectedDeviceDialog(QWidget* parent = nullptr);

  QString code() const { return fieldText(); }
  bool busy() const { return busy_; }
  void setBusy(bool busy);

 private:
  bool busy_ = false;
};

// "Link Android Device": adds a phone by its relay token, stores it and selects it. An empty
// token does nothing; a failure to store is shown under the fields.
class LinkAndroidDeviceDialog : public LinkDeviceDialog {
  Q_OBJECT

 public:
  explicit LinkAndroidDeviceDialog(QWidget* parent = nullptr);

  QString token() const { return fieldText(); }
};

// `_linkEmployeeDialog` and `_linkAndroidDialog`: the dialog over `parent`; each link is made
// through the dashboard's device directory and, while the dashboard lives, selected; a PC is
// claimed through `relay`, which outlives the dialog. They end when the dialog closes.
QCoro::Task<> linkEmployeeDialog(QWidget* parent, DashboardController& dashboard, RelayPort& relay);
QCoro::Task<> linkAndroidDialog(QWidget* parent, DashboardController& dashboard);

}  // namespace orvanta::app
