#pragma once

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvanta::app {
class ElidedLabel;
}

namespace orvanta::app {

// "Encrypted Backup & Restore" with its two segments. It shows what it is told (the chosen
// file's name, the error line) and asks for the actions; the backup flow carries them out.
class EncryptedBackupDialog : public QDialog {
  Q_OBJECT

 public:
  enum Mode { Create = 0, Restore = 1 };
  explicit EncryptedBackupDialog(QWidget* parent = nullptr);

  Mode mode() const { return mode_; }
  void setMode(Mode mode);
  QString passphrase() const;
  void showFileName(const QString& name);
  void showError(const QString& error);
  // While an action runs its buttons wait for it.
  void setBusy(bool busy);

 signals:
  void downloadRequested();
  void selectFileRequested();
  void restoreRequested();

 private:
  Mode mode_ = Create;
  QPushButton* createSegment_ = nullptr;
  QPushButton* restoreSegment_ = nullptr;
  QLabel* explanation_ = nullptr;
  QWidget* fileRow_ = nullptr;
  QPushButton* selectFile_ = nullptr;
  ElidedLabel* fileName_ = nullptr;  // none until a file was chosen
  QLineEdit* passphrase_ = nullptr;
  QLabel* error_ = nullptr;
  QPushButton* download_ = nullptr;
  QPushButton* restore_ = nullptr;
};

}  // namespace orvanta::app
