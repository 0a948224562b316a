#pragma once

#include <QString>
#include <exception>
#include <string>

namespace orvanta::app {

// Base of the app's error kinds. `message()` is what the raiser said; `text()` is what a
// screen shows for it.
class AppError : public std::exception {
 public:
  explicit AppError(QString message);
  const QString& message() const { return message_; }
  virtual QString text() const { return message_; }
  const char* what() const noexcept override { return what_.c_str(); }

 protected:
  void setWhat(const QString& text) { what_ = text.toStdString(); }

 private:
  QString message_;
  std::string what_;
};

// A refused exchange or input; shown as "Bad state: " + message.
class StateError : public AppError {
 public:
  explicit StateError(QString message);
  QString text() const override;
};

class ArgumentError : public AppError {
 public:
  using AppError::AppError;
};

// Data that does not parse: JSON, Base64, sealed values, values of the wrong type.
class FormatError : public AppError {
 public:
  using AppError::AppError;
};

class TimeoutError : public AppError {
 public:
  using AppError::AppError;
};

// A child process that could not be started (missing program, no access).
class ProcessError : public AppError {
 public:
  using AppError::AppError;
};

}  // namespace orvanta::app
