#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <functional>

namespace orvanta::testing {

// Runs events until `done` holds; false when it did not within the time.
inline bool waitUntil(const std::function<bool()>& done, int ms = 10000) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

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
