#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

namespace orvanta::app {

// The signed-in user's cloud drive, as far as the phone backup uses it.
class Drive {
 public:
  virtual ~Drive() = default;
  // Creates a new file `name` under `parent` ("appDataFolder"); earlier files stay.
  virtual QCoro::Task<> createFile(QString name, QString parent, QByteArray content) = 0;
};

}  // namespace orvanta::app
