// Start-up time: from starting the game process to the first frames of the city (through the loading
// screen, as a development start in "City_v2" goes), headless and, with a display, in a window. Each
// figure is the median of five runs of the whole process, quitting right after the city's first frames.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_registry.h"

namespace velorand::bench {
namespace {

// Wall milliseconds of one run of the game binary with `args`; negative when it failed.
double RunMillis(const std::string& args) {
  char dir[] = "/tmp/velorand-bench-XXXXXX";
  if (!mkdtemp(dir)) return -1;
  const std::string command = std::string(VELORAND_BENCH_GAME_BINARY) + " " + args + " --data-dir " + dir +
                              " >/dev/null 2>&1; status=$?; rm -rf " + dir + "; exit $status";
  auto start = std::chrono::steady_clock::now();
  int raw = std::system(command.c_str());
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(raw) && WEXITSTATUS(raw) == 0 ? ms : -1;
}

double Median(const std::string& args) {
  std::vector<double> runs;
  for (int i = 0; i < 5; ++i) {
    double ms = RunMillis(args);
    if (ms < 0) return -1;
    runs.push_back(ms);
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

void Startup() {
  // Three frames of the city: the loading screen's frames and the city's build come first.
  const std::string args = "--scene City_v2 --seconds 0.15";
  const double headless = Median("--headless " + args);
  const char* display = std::getenv("DISPLAY");
  const double windowed = display && *display ? Median(args) : -1;
  if (windowed < 0) {
    std::printf("BENCH startup headless_ms=%.0f\n", headless);
  } else {
    std::printf("BENCH startup headless_ms=%.0f windowed_ms=%.0f\n", headless, windowed);
  }
}

Registrar registrar("startup", Startup);

}  // namespace
}  // namespace velorand::bench
