#pragma once

#include <string>

namespace orvanta::service {

// The elevated dialog modes: each checks with the running service before the Set Parent PIN
// dialog is shown. 1 when the service refuses or gives no answer, else the dialog's result.
int RunConfigurePackageEnrollment(const std::string& sid);
// 0 without a dialog when a Parent PIN is already set.
int RunConfigureParentPin();

}  // namespace orvanta::service
