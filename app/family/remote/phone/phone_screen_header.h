// The top of the phone view: the phone's name, status and sync lines, its device buttons, and
// the protection row with its status line.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace orvanta::app {

struct PhoneScreenValues;
struct PhoneViewFields;
struct ProtectionChip;

class PhoneScreenHeader : public QWidget {
 public:
  struct Actions {
    std::function<void()> sync;
    std::function<void()> location;
    std::function<void()> lock;
    std::function<void()> pause;
    std::function<void()> downtime;
    std::function<void()> unlink;
    std::function<void()> changePin;
    std::function<void(const ProtectionChip& chip, bool value)> protection;
  };

  explicit PhoneScreenHeader(Actions actions, QWidget* parent = nullptr);
  void showState(const QString& name, const PhoneViewFields& fields,
                 const PhoneScreenValues& values);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void restyle();

  Actions actions_;
  QWidget* lines_;
  QWidget* buttons_;
  QBoxLayout* top_;
  QLabel* name_;
  QLabel* status_;
  QLabel* sync_;
  QPushButton* syncButton_;
  QPushButton* locationButton_;
  QPushButton* lockButton_;
  QPushButton* pauseButton_;
  QPushButton* unlinkButton_;
  QPushButton* pinButton_;
  QList<QPushButton*> chips_;
  QList<ProtectionChip> shownChips_;
  QLabel* protectionLine_;
  int statusKind_ = 0;
};

}  // namespace orvanta::app
