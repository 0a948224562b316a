#include "app/support/failure_logged.h"

#include "app/support/app_errors.h"
#include "app/support/log_categories.h"

namespace orvanta::app {

QCoro::Task<> failureLogged(QCoro::Task<> step, QString what) {
  try {
    co_await std::move(step);
  } catch (const AppError& error) {
    qCWarning(lcPhone).noquote() << what << error.text();
  }
}

}  // namespace orvanta::app
