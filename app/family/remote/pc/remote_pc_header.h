// The top of the remote PC view: the PC's name and status line, the row of device buttons and
// "Change Parent PIN". It stays while the view lives and only follows the state.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace orvanta::app {

class WindowsRemoteControlViewState;

struct PcHeaderActions {
  std::function<void()> refresh;
  std::function<void()> locate;
  std::function<void()> lock;
  std::function<void()> downtime;
  std::function<void()> unlink;
  std::function<void()> changePin;
};

class RemotePcHeader : public QWidget {
 public:
  explicit RemotePcHeader(PcHeaderActions actions, QWidget* parent = nullptr);
  void showState(const WindowsRemoteControlViewState& state);

  // "Connected Device • Online • Hourly auto-sync • Synced 14:05".
  static QString statusLine(const WindowsRemoteControlViewState& state);

 private:
  void restyle_();

  QLabel* name_;
  QLabel* status_;
  QPushButton* refresh_;
  QPushButton* locate_;
  QPushButton* lock_;
  QPushButton* downtime_;
  QPushButton* unlink_;
  QPushButton* changePin_;
  bool online_ = false;
  bool loading_ = false;
  bool locked_ = false;
};

}  // namespace orvanta::app
