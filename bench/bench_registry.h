// Benchmarks register themselves by name; each prints its figures as "BENCH <name> k=v ..." lines,
// comparing against a baseline measured in the same run.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velorand::bench {

struct Benchmark {
  std::string name;
  std::function<void()> run;
};

std::vector<Benchmark>& Registry();

struct Registrar {
  Registrar(std::string name, std::function<void()> run) {
    Registry().push_back({std::move(name), std::move(run)});
  }
};

// Median wall time of `fn` in microseconds over `samples` runs of `iterations` calls each, per call.
double MedianMicros(const std::function<void()>& fn, int samples, int iterations);

}  // namespace velorand::bench
