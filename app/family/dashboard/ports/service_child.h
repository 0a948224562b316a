// One run of the service program with piped standard streams, watched on the event loop.
#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/process/piped_child.h"

namespace orvanta::app {

class ServiceChild {
 public:
  ServiceChild(QString program, QStringList options);
  ~ServiceChild();  // a child still running is killed and reaped
  ServiceChild(const ServiceChild&) = delete;
  ServiceChild& operator=(const ServiceChild&) = delete;

  // False when the program could not be started.
  bool start();
  // Writes `line` and a line feed to standard input, then closes it. False when that fails.
  bool writeLine(const QString& line);
  // Waits until standard output has ended; false when `limit` passed first.
  QCoro::Task<bool> waitOutputEnd(std::chrono::milliseconds limit);
  // Waits for the exit; false when `limit` passed first. No limit waits without end.
  QCoro::Task<bool> waitExit(std::optional<std::chrono::milliseconds> limit);
  // Kills the child and waits until it is reaped.
  QCoro::Task<> killAndReap();

  bool exited() const { return exitCode_.has_value(); }
  // -1 when a signal ended it.
  int exitCode() const { return exitCode_.value_or(-1); }
  QByteArray takeOutput();

 private:
  void readOutput();
  void checkExit();
  // Waits until `done()` holds or `limit` passes; true when it holds.
  template <typename Done>
  QCoro::Task<bool> waitUntil(Done done, std::optional<std::chrono::milliseconds> limit);

  QString program_;
  QStringList options_;
  std::unique_ptr<platform::PipedChild> child_;
  std::unique_ptr<QSocketNotifier> outputNotifier_;
  std::unique_ptr<QSocketNotifier> exitNotifier_;
  QTimer exitPoll_;  // where the system gives no exit descriptor
  QTimer wake_;      // fires (at once) whenever the output ended or the child exited
  std::string output_;
  bool outputEnded_ = false;
  std::optional<int> exitCode_;
};

// Strict UTF-8: nothing when the bytes are malformed.
std::optional<QString> decodeUtf8(const QByteArray& bytes);

}  // namespace orvanta::app
