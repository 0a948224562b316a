#pragma once

#include <QObject>
#include <QStringList>

namespace orvanta::app {

// The phone's connectivity results ("none", "wifi", ...) each time they change. Nothing on
// this platform reports them, so here the signal only fires when a caller announces a change.
class ConnectivityChanges : public QObject {
  Q_OBJECT

 public:
  static ConnectivityChanges& instance();

 signals:
  void changed(QStringList results);
};

}  // namespace orvanta::app
