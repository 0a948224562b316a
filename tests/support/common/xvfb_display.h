#pragma once

#include <sys/types.h>

#include <string>

namespace orvanta::testing {

// A private X server (Xvfb, 1600x900) for the life of the object; it picks a free display
// itself.
class XvfbDisplay {
 public:
  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool Running() const { return !name_.empty(); }
  // ":N", "" when the server did not start.
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace orvanta::testing
