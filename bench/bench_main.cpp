// velorand_bench: runs every benchmark, or the one named with --filter NAME.
#include <cstring>
#include <iostream>

#include "bench_registry.h"
#include "platform/core/log.h"

// Runs registered benchmarks in registry order, keeping those whose name contains the filter text,
// so "--filter city_" runs several. An unknown argument, a --filter without a name or a filter
// that matches nothing exits with 2.
int main(int argc, char** argv) {
  std::string filter;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--filter") == 0 && i + 1 < argc) {
      filter = argv[++i];
    } else {
      std::cerr << "usage: velorand_bench [--filter NAME]\n";
      return 2;
    }
  }
  velorand::log::SetMinimumLevel(velorand::log::Level::kWarning);
  int ran = 0;
  for (auto& b : velorand::bench::Registry()) {
    if (!filter.empty() && b.name.find(filter) == std::string::npos) continue;
    b.run();
    ++ran;
  }
  if (ran == 0) {
    std::cerr << "no benchmark matches '" << filter << "'\n";
    return 2;
  }
  return 0;
}
