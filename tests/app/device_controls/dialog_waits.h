#pragma once

#include <QWidget>

#include "tests/support/app/run_task.h"

namespace orvanta::testing {

// The shown dialog of that type over `parent`, once there is one; none after the time.
template <typename Dialog>
Dialog* openDialogOver(QWidget* parent) {
  Dialog* dialog = nullptr;
  waitUntil([&] {
    // A dialog closed before may still wait for its deletion.
    for (Dialog* candidate : parent->findChildren<Dialog*>()) {
      if (candidate->isVisible()) dialog = candidate;
    }
    return dialog != nullptr;
  });
  return dialog;
}

}  // namespace orvanta::testing
