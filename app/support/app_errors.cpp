#include "app/support/app_errors.h"

#include <utility>

namespace orvanta::app {

AppError::AppError(QString message) : message_(std::move(message)), what_(message_.toStdString()) {}

StateError::StateError(QString message) : ProgramError(std::move(message)) {
  setWhat(text());
}

QString StateError::text() const {
  return QStringLiteral("Bad state: ") + message();
}

PlatformError::PlatformError(QString code, QString message, Json details)
    : AppException(std::move(message)), code_(std::move(code)), details_(std::move(details)) {
  setWhat(QStringLiteral("PlatformError(%1, %2)").arg(code_, this->message()));
}

MissingPluginError::MissingPluginError(const QString& method, const QString& channel)
    : AppException(QStringLiteral("No implementation found for method %1 on channel %2")
                       .arg(method, channel)) {}

}  // namespace orvanta::app
