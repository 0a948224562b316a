#include "app/support/app_messenger.h"

namespace orvanta::app {
namespace {

AppMessenger::Shower& mounted() {
  static AppMessenger::Shower shower;
  return shower;
}

}  // namespace

void AppMessenger::mount(Shower shower) {
  mounted() = std::move(shower);
}

void AppMessenger::show(const SnackBar& snackBar) {
  if (mounted()) mounted()(snackBar);
}

}  // namespace orvanta::app
