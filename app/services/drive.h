#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>

namespace orvanta::app {

// The signed-in user's cloud drive, as far as the phone backup uses it.
class Drive {
 public:
  virtual ~Drive() = default;
  // Creates a new file `name` under `parent` ("appDataFolder"); earlier files stay.
  virtual QCoro::Task<> createFile(QString name, QString parent, QByteArray content) = 0;
};

// Signs in with drive access and gives a drive client, or none without a signed-in account.
// This platform has no sign-in facility: its form always gives none.
using DriveConnector = std::function<QCoro::Task<std::shared_ptr<Drive>>()>;
QCoro::Task<std::shared_ptr<Drive>> buildDriveApiBackground();
void setDriveConnector(DriveConnector connector);  // an empty one restores the platform form

// Whether any connection is up. This platform reports none of its own state: always true
// unless a test says otherwise.
bool hasInternetConnection();
void setInternetConnection(std::function<bool()> probe);

}  // namespace orvanta::app
