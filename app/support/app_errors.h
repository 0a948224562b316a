#pragma once

#include <QString>
#include <exception>
#include <string>

#include "app/support/json_type.h"

namespace orvanta::app {

// Base of every error the app raises itself. `message()` is what the raiser said; `text()` is
// what a screen shows for it. Two families sit below it, as in the phone app's language:
// exceptions are the ordinary, recoverable failures a retry may catch (format, time-out,
// platform, missing native side); errors are faults of the program or its state (state,
// argument, type, unsupported), which such a retry lets through.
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

// The recoverable family.
class AppException : public AppError {
 public:
  using AppError::AppError;
};

// The family of program and state faults.
class ProgramError : public AppError {
 public:
  using AppError::AppError;
};

// A refused exchange or input; shown as "Bad state: " + message.
class StateError : public ProgramError {
 public:
  explicit StateError(QString message);
  QString text() const override;
};

class ArgumentError : public ProgramError {
 public:
  using ProgramError::ProgramError;
};

// A value of another type than the one the code reads it as (a text where a number belongs).
class TypeError : public ProgramError {
 public:
  using ProgramError::ProgramError;
};

// An operation this platform does not offer.
class UnsupportedError : public ProgramError {
 public:
  using ProgramError::ProgramError;
};

// Data that does not parse: JSON, Base64, sealed values, values of the wrong type.
class FormatError : public AppException {
 public:
  using AppException::AppException;
};

class TimeoutError : public AppException {
 public:
  using AppException::AppException;
};

// The native side answered a host-channel call with an error.
class PlatformError : public AppException {
 public:
  PlatformError(QString code, QString message, Json details = nullptr);
  const QString& code() const { return code_; }
  const Json& details() const { return details_; }

 private:
  QString code_;
  Json details_;
};

// Nothing answers a host channel: there is no native side (as on the desktop).
class MissingPluginError : public AppException {
 public:
  MissingPluginError(const QString& method, const QString& channel);
};

// A child process that could not be started (missing program, no access).
class ProcessError : public AppException {
 public:
  using AppException::AppException;
};

}  // namespace orvanta::app
