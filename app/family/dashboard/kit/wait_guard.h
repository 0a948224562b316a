// What a coroutine checks after every wait before it touches a screen: the screen still
// exists, and, where a request carried a key such as the session token, the screen still
// holds that key. Screens that can close delete themselves (WA_DeleteOnClose or deleteLater),
// so a closed screen fails the guard.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace orvanta::app {

class WaitGuard {
 public:
  // Holds while `screen` lives.
  explicit WaitGuard(const QObject* screen) : screen_(screen) {}
  // Also requires `key()` to give what it gave now; `key` is only called while the screen
  // lives, so it may use the screen.
  WaitGuard(const QObject* screen, std::function<QString()> key)
      : screen_(screen), key_(std::move(key)), startKey_(key_()) {}

  bool shown() const { return !screen_.isNull(); }
  bool holds() const { return shown() && (!key_ || key_() == startKey_); }
  explicit operator bool() const { return holds(); }
  // The key the guarded work started with.
  const QString& startKey() const { return startKey_; }

 private:
  QPointer<const QObject> screen_;
  std::function<QString()> key_;
  QString startKey_;
};

}  // namespace orvanta::app
