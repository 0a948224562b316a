#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace orvanta::testing {

// Runs the event loop until `task` ends and returns its result or rethrows its error. A task
// still running after `guardMs` fails the test instead of hanging it.
template <typename T>
T runTask(QCoro::Task<T> task, int guardMs = 10000) {
  QEventLoop loop;
  bool done = false;
  std::exception_ptr error;
  std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
  auto runner = [&]() -> QCoro::Task<> {
    try {
      if constexpr (std::is_void_v<T>) {
        co_await task;
      } else {
        result = co_await task;
      }
    } catch (...) {
      error = std::current_exception();
    }
    done = true;
    loop.quit();
  };
  auto running = runner();
  if (!done) {
    QTimer::singleShot(guardMs, &loop, &QEventLoop::quit);
    loop.exec();
  }
  if (!done) throw std::runtime_error("task did not finish");
  if (error) std::rethrow_exception(error);
  if constexpr (!std::is_void_v<T>) return std::move(*result);
}

// Lets queued events (posted resumptions, zero timers) run.
void drainEvents();

// Runs the event loop until `done` gives true or `guardMs` of real time passed; the last answer.
bool waitUntil(const std::function<bool()>& done, int guardMs = 10000);

}  // namespace orvanta::testing
