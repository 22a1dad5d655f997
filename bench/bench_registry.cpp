/*
 * Keeps the list that Registrar objects fill during static initialization, and times functions by
 * batches.
 */
#include "bench_registry.h"

#include <algorithm>
#include <chrono>

namespace velorand::bench {

std::vector<Benchmark>& Registry() {
  // Built on the first call, so a Registrar in another source file can use it whatever the
  // initialization order.
  static std::vector<Benchmark> registry;
  return registry;
}

double MedianMicros(const std::function<void()>& fn, int samples, int iterations) {
  std::vector<double> times;
  for (int s = 0; s < samples; ++s) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i)
      fn();
    auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::micro>(end - start).count() / iterations);
  }
  // With 21 samples the median is index 10; samples must be at least 1.
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

}  // namespace velorand::bench
