#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvanta::app {

class WindowsFamilyHomeState;

// The lock screen: a centred panel with the service's state, the Parent PIN entry or the setup
// button, and the child view's button. It asks for what the user wants through its signals and
// keeps the typed PIN only in its field. The field takes the keyboard focus whenever it shows.
class LockPanel : public QWidget {
  Q_OBJECT

 public:
  explicit LockPanel(QWidget* parent = nullptr);

  // Shows the lock screen for the state as it now stands.
  void showState(const WindowsFamilyHomeState& state);
  // The Parent PIN field's text, as typed.
  QString pinText() const;
  void clearPin();

 signals:
  void unlockRequested();  // the button, or Enter in the field
  void setupRequested();
  void childViewRequested();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void restyle();
  void focusPinField();

  QLabel* icon_;
  QLabel* heading_;
  QLabel* message_;
  QPushButton* setupButton_;
  QLabel* setupError_;
  QWidget* pinEntry_;
  QLabel* pinLabel_;
  QLineEdit* pinField_;
  QLabel* pinError_;
  QPushButton* unlockButton_;
  QPushButton* childViewButton_;
};

}  // namespace orvanta::app
