// The small app that answers one location request of the service and ends the process.
#pragma once

#include <QWidget>

#include "app/family/dashboard/app_ports.h"

class QLabel;

namespace orvanta::app {

class LocationRequestApp : public QWidget {
 public:
  LocationRequestApp(AppPorts ports, QString requestId, QWidget* parent = nullptr);

  const QString& requestId() const { return requestId_; }
  QString message() const;

 private:
  AppPorts ports_;
  QString requestId_;
  QLabel* message_;
};

}  // namespace orvanta::app
