#include "app/family/remote/unlink_action.h"

#include "app/family/dashboard/kit/snack_bar.h"
#include "app/support/app_errors.h"

namespace orvanta::app {

QCoro::Task<> unlinkAndReport(QPointer<QWidget> view, UnlinkCallback onUnlink) {
  try {
    co_await onUnlink();
  } catch (const AppError& error) {
    if (view) SnackBar::showError(view, error);
  }
}

}  // namespace orvanta::app
