#pragma once

#include <string>
#include <string_view>

namespace orvanta::testing {

// A fresh folder under /tmp, removed with everything in it at the end. It is searchable by
// every uid (mode 0755), so children switched to another uid can reach sockets inside it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  // The path of `name` inside the folder (nothing is created).
  std::string File(std::string_view name) const;

 private:
  std::string path_;
};

}  // namespace orvanta::testing
