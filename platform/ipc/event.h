#pragma once

namespace orvanta::platform {

// A manual-reset event: once set it stays set. Set() is async-signal-safe, so signal handlers
// may call it; every wait of the message sockets also wakes when it is set.
class Event {
 public:
  Event();  // not set; check Valid()
  ~Event();
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  bool Valid() const;
  void Set() const;
  bool IsSet() const;
  // Waits until the event is set or timeout_ms pass (negative: no limit). True when set.
  bool Wait(int timeout_ms) const;
  // The pollable descriptor that becomes readable once the event is set.
  int PollHandle() const;

 private:
  int fd_ = -1;
};

}  // namespace orvanta::platform
