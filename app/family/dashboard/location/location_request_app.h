// The small app that answers one location request of the service and ends the process.
#pragma once

#include <QWidget>

#include "app/family/dashboard/ports/app_ports.h"

class QLabel;

namespace orvanta::app {

class LocationRequestApp : public QWidget {
  Q_OBJECT

 public:
  LocationRequestApp(AppPorts ports, QString requestId, QWidget* parent = nullptr);

  const QString& requestId() const { return requestId_; }
  const AppPorts& ports() const { return ports_; }
  QString message() const;
  void setMessage(const QString& message);

 protected:
  // The answer starts once the first frame is drawn.
  void paintEvent(QPaintEvent* event) override;

 private:
  AppPorts ports_;
  QString requestId_;
  QLabel* message_;
  bool answering_ = false;
};

}  // namespace orvanta::app
