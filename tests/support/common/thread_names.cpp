/*
 * Counts this process's threads by comparing the name under each /proc/self/task entry with the
 * wanted one.
 */
#include "tests/support/common/thread_names.h"

#include <filesystem>
#include <fstream>

namespace orvanta::testing {

int threadsNamed(const std::string& name) {
  // A 20-character name is cut to 15, or it could never match.
  const std::string shown = name.substr(0, 15);
  int count = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string line;
    // A thread that ended during the walk has no readable name and is not counted.
    if (std::getline(comm, line) && line == shown) ++count;
  }
  return count;
}

}  // namespace orvanta::testing
