#include "app/support/app_errors.h"

#include <utility>

namespace orvanta::app {

AppError::AppError(QString message) : message_(std::move(message)), what_(message_.toStdString()) {}

StateError::StateError(QString message) : AppError(std::move(message)) { setWhat(text()); }

QString StateError::text() const { return QStringLiteral("Bad state: ") + message(); }

}  // namespace orvanta::app
