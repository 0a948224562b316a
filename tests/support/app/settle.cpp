#include "tests/support/app/settle.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

namespace orvanta::testing {
namespace {

// Rounds to reach idle; a reply chain in these tests takes a handful.
constexpr int kMaxRounds = 200;
// Rounds run once idle, for the work the last reply set off (a closed dialog's deletion, a
// zero-time timer it started).
constexpr int kQuietRounds = 5;

void drainOnce() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace

void settle(const std::function<bool()>& idle) {
  int rounds = 0;
  while (idle && !idle()) {
    if (++rounds > kMaxRounds) {
      ADD_FAILURE() << "settle: the scripted ports never became idle";
      return;
    }
    drainOnce();
  }
  for (int i = 0; i < kQuietRounds; ++i) drainOnce();
}

}  // namespace orvanta::testing
