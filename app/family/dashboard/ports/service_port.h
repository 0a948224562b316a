// The dashboard's only way to the service: runs of the service program's command-line client.
#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace orvanta::app {

struct ServiceRun {
  int exitCode = -1;  // -1 when the program did not exit normally
  // Standard output decoded as UTF-8, none when it is not valid UTF-8. Only a caller that reads
  // the output looks here; the others judge the run by its exit code.
  std::optional<QString> output;
};

class ServicePort {
 public:
  virtual ~ServicePort() = default;

  // One request with an input line (a Parent PIN, a session token): the trimmed reply, or ""
  // whenever anything fails. The line goes on standard input only.
  virtual QCoro::Task<QString> sendSecret(QStringList options, QString line) = 0;

  // Runs the program to its exit, without an input line. ProcessError when it cannot be
  // started; TimeoutError when `limit` passes (the child is then killed). No limit waits as
  // long as it takes.
  virtual QCoro::Task<ServiceRun> runToCompletion(
      QStringList options, std::optional<std::chrono::milliseconds> limit) = 0;

  // Starts the program on its own, without pipes, and lets it outlive the app. False when it
  // could not be started.
  virtual bool startDetached(QStringList options) = 0;

  // `--location-result <requestId>` with the result line: true when the service answered "ok".
  virtual QCoro::Task<bool> reportLocationResult(QString requestId, QString line) = 0;
};

}  // namespace orvanta::app
