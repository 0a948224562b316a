// What the dashboard shows of its state. A first form: the service's state (checking,
// unavailable, locked) or, in a parent session, today's usage and apps.
#pragma once

#include <QWidget>

namespace orvanta::app {

class WindowsFamilyHome;

class DashboardBody : public QWidget {
 public:
  DashboardBody(WindowsFamilyHome& home, QWidget* parent = nullptr);

 private:
  void present();

  WindowsFamilyHome& home_;
  QWidget* content_ = nullptr;
};

}  // namespace orvanta::app
