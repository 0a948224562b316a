#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace orvanta::bench {

inline double median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// The median wall time of `rounds` runs of `op`, in microseconds.
inline double medianMicros(int rounds, const std::function<void()>& op) {
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(rounds));
  for (int i = 0; i < rounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    op();
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  return median(std::move(times));
}

}  // namespace orvanta::bench
