#pragma once

#include <QWidget>

class QLabel;

namespace orvanta::app {

// The small window of the location-request mode: a location icon above one centred line.
class LocationRequestWindow : public QWidget {
  Q_OBJECT

 public:
  explicit LocationRequestWindow(QWidget* parent = nullptr);

  QString message() const;
  void setMessage(const QString& message);

 private:
  QLabel* message_ = nullptr;
};

}  // namespace orvanta::app
