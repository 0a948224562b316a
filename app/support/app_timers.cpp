#include "app/support/app_timers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <atomic>

#include "app/support/completion.h"

namespace orvanta::app {
namespace {

class QtTimer : public AppTimer {
 public:
  QtTimer(std::chrono::milliseconds interval, bool repeating, QObject* receiver,
          std::function<void()> onFire)
      : timer_(new QTimer(receiver)) {
    timer_->setSingleShot(!repeating);
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, receiver, std::move(onFire));
    timer_->start(interval);
  }
  ~QtTimer() override { cancel(); }

  bool isActive() const override { return timer_ && timer_->isActive(); }
  void cancel() override {
    if (!timer_) return;
    timer_->stop();
    // Later, since the handle may go inside the timer's own signal.
    timer_->deleteLater();
    timer_.clear();
  }

 private:
  QPointer<QTimer> timer_;
};

class QtTimerSource : public TimerSource {
 public:
  std::unique_ptr<AppTimer> start(std::chrono::milliseconds interval, bool repeating,
                                  QObject* receiver, std::function<void()> onFire) override {
    return std::make_unique<QtTimer>(interval, repeating, receiver, std::move(onFire));
  }
};

std::atomic<TimerSource*> installed{nullptr};

}  // namespace

TimerSource& TimerSource::current() {
  static QtTimerSource qtTimers;
  TimerSource* source = installed.load();
  return source ? *source : qtTimers;
}

void TimerSource::set(TimerSource* source) {
  installed.store(source);
}

QCoro::Task<> delayFor(std::chrono::milliseconds interval) {
  const Completion<bool> done;
  const auto timer =
      startOneShotTimer(interval, QCoreApplication::instance(), [done] { done.complete(true); });
  co_await done;
}

}  // namespace orvanta::app
