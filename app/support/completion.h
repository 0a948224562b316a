#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <coroutine>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace orvanta::app {

// A one-shot result that coroutines can wait for: the first `complete` sets it and wakes every
// waiter; later calls change nothing. Waiters resume from the event loop, never inside the
// `complete` call. Copies share one state.
template <typename T>
class Completion {
 public:
  bool isCompleted() const { return state_->value.has_value(); }

  void complete(T value) const {
    if (state_->value) return;
    state_->value = std::move(value);
    for (const auto waiter : std::exchange(state_->waiters, {}))
      QTimer::singleShot(0, QCoreApplication::instance(), [waiter] { waiter.resume(); });
  }

  struct Awaiter {
    std::shared_ptr<typename Completion::State> state;
    bool await_ready() const noexcept { return state->value.has_value(); }
    void await_suspend(std::coroutine_handle<> waiter) { state->waiters.push_back(waiter); }
    T await_resume() const { return *state->value; }
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

 private:
  struct State {
    std::optional<T> value;
    std::vector<std::coroutine_handle<>> waiters;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace orvanta::app
