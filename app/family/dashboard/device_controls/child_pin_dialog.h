#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvanta::app {

// "Set Child Login PIN": asks for a PIN and shows the current error under the field. "Save PIN"
// only asks; whoever checks it answers with `showError` or closes the dialog.
class ChildPinDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ChildPinDialog(QWidget* parent = nullptr);

  // The field's text, trimmed.
  QString pin() const;
  void showError(const QString& error);
  // While a check runs, "Save PIN" waits for it.
  void setChecking(bool checking);

 signals:
  void saveRequested();

 private:
  QLineEdit* field_ = nullptr;
  QLabel* error_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace orvanta::app
