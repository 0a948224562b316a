#pragma once

#include <QCoroTask>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

namespace orvanta::app {

// One running timer of the app. Destroying the handle cancels the timer.
class AppTimer {
 public:
  virtual ~AppTimer() = default;
  // False once a one-shot timer fired or any timer was cancelled or lost its receiver.
  virtual bool isActive() const = 0;
  virtual void cancel() = 0;
};

// Where the app's timers come from: Qt timers on the event loop, or a test's fake time
// (tests/support/app/fake_timers.h). The app's clock is platform::CurrentClock(); a fake
// source moves that clock as its time passes.
class TimerSource {
 public:
  virtual ~TimerSource() = default;

  // Calls `onFire` once after `interval`, or every `interval` when `repeating`, while
  // `receiver` lives and the timer is neither cancelled nor destroyed.
  virtual std::unique_ptr<AppTimer> start(std::chrono::milliseconds interval, bool repeating,
                                          QObject* receiver, std::function<void()> onFire) = 0;

  // The source in force: Qt timers unless a test installed another.
  static TimerSource& current();
  // Installs `source` for the process; nullptr restores Qt timers. Tests only.
  static void set(TimerSource* source);
};

inline std::unique_ptr<AppTimer> startOneShotTimer(std::chrono::milliseconds interval,
                                                   QObject* receiver,
                                                   std::function<void()> onFire) {
  return TimerSource::current().start(interval, false, receiver, std::move(onFire));
}

inline std::unique_ptr<AppTimer> startPeriodicTimer(std::chrono::milliseconds interval,
                                                    QObject* receiver,
                                                    std::function<void()> onFire) {
  return TimerSource::current().start(interval, true, receiver, std::move(onFire));
}

// Completes after `interval` of the current source's time.
QCoro::Task<> delayFor(std::chrono::milliseconds interval);

}  // namespace orvanta::app
