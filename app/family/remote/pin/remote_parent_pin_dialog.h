// The dialog in which the parent types a new Parent PIN for a linked device; it only collects
// and checks the PIN. A PC's PIN is 6 to 12 digits (`digitsOnly`), a phone's 4 to 20 characters.
#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace orvanta::app {

class RemoteParentPinDialog : public QDialog {
  Q_OBJECT

 public:
  RemoteParentPinDialog(const QString& deviceName, bool digitsOnly, QWidget* parent = nullptr);

  // The first field's text, trimmed.
  const QString& pin() const { return candidate_; }

  // The message of each field's check, or none when it passes.
  static std::optional<QString> pinRefusal(const QString& candidate, bool digitsOnly);
  static std::optional<QString> confirmationRefusal(const QString& candidate,
                                                    const QString& confirmation);

 private:
  void save();

  bool digitsOnly_;
  QString candidate_;
  QLineEdit* pinField_;
  QLineEdit* confirmField_;
  QLabel* pinError_;
  QLabel* confirmError_;
};

// The new PIN, trimmed, or none when cancelled or dismissed.
QCoro::Task<std::optional<QString>> pickRemoteParentPin(QWidget* context, QString deviceName,
                                                        bool digitsOnly);

}  // namespace orvanta::app
