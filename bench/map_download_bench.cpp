// Map download speed: a 50 MB package from our content server over loopback, fetched by the game's
// HTTP client polled once per frame of a headless world (frames back to back, as the headless game
// runs them), against the curl command-line tool fetching the same file in the same run. Also the
// worst frame time during those downloads, and the speed when frames are paced at 60 per second the
// way a windowed run keeps them. Each speed is the median of three downloads.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_registry.h"
#include "platform/engine/world.h"
#include "platform/net/net_system.h"

namespace velorand::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t kBytes = 50u << 20;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Server {
  pid_t pid = -1;
  std::string base;
  Server(const fs::path& root, const fs::path& log) {
    const std::string command = std::string("exec ") + VELORAND_BENCH_CONTENT_SERVER +
                                " --host 127.0.0.1 --port 0 --root " + root.string() + " >" + log.string() +
                                " 2>&1";
    pid = fork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // the server ends with the benchmark, whatever happens
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 250 && base.empty(); ++i) {
      std::ifstream in(log);
      std::stringstream s;
      s << in.rdbuf();
      const std::string text = s.str(), marker = "listening on ";
      size_t at = text.find(marker);
      size_t end = at == std::string::npos ? at : text.find(' ', at + marker.size());
      if (end != std::string::npos) base = text.substr(at + marker.size(), end - at - marker.size());
      if (base.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~Server() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) != pid; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};

// One download through the world's client; returns its seconds (negative on failure) and raises
// `worstFrame` to the longest frame seen.
double GameDownload(const std::string& url, const fs::path& target, double pacedFps, double& worstFrame) {
  World world;
  net::HttpClient& client = world.System<net::NetSystem>().client();
  bool done = false, ok = false;
  net::DownloadOptions options;
  options.expectedBytes = kBytes;
  client.Download(url, target, options, nullptr, [&](const net::DownloadResult& r) {
    done = true;
    ok = r.outcome == net::DownloadOutcome::kSucceeded;
  });
  const auto start = Clock::now();
  while (!done && Seconds(start) < 120) {
    const auto frame = Clock::now();
    world.Tick(1.0f / 60.0f);
    worstFrame = std::max(worstFrame, Seconds(frame) * 1000);
    if (pacedFps > 0) std::this_thread::sleep_until(frame + std::chrono::duration<double>(1.0 / pacedFps));
  }
  const double took = Seconds(start);
  std::error_code ec;
  fs::remove(target, ec);
  return ok ? took : -1;
}

double CurlDownload(const std::string& url, const fs::path& target) {
  const std::string command = "curl -s -f -o " + target.string() + " " + url;
  const auto start = Clock::now();
  const int status = std::system(command.c_str());
  const double took = Seconds(start);
  const bool ok = status == 0 && fs::file_size(target) == kBytes;
  fs::remove(target);
  return ok ? took : -1;
}

void MapDownload() {
  char pattern[] = "/tmp/velorand-map-bench-XXXXXX";
  if (!mkdtemp(pattern)) return;
  const fs::path dir = pattern;
  fs::create_directories(dir / "root" / "maps" / "files");
  std::ofstream(dir / "root" / "server.json") << R"({"versions": {}})";
  std::ofstream(dir / "root" / "maps" / "catalogue.json") << "[]";
  {
    std::ofstream out(dir / "root" / "maps" / "files" / "big.vexel3d", std::ios::binary);
    std::vector<char> block(1 << 20);
    uint32_t x = 1;
    for (size_t i = 0; i < kBytes / block.size(); ++i) {
      for (char& c : block)
        c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
  }
  {
    Server server(dir / "root", dir / "server.log");
    if (server.base.empty()) {
      std::printf("BENCH map_download error=server_did_not_start\n");
    } else {
      const std::string url = server.base + "maps/files/big.vexel3d";
      std::vector<double> game, curl, paced;
      double worstFrame = 0, ignored = 0;
      for (int i = 0; i < 3; ++i) {
        curl.push_back(CurlDownload(url, dir / "curl.bin"));
        game.push_back(GameDownload(url, dir / "Maps" / "big.vexel3d", 0, worstFrame));
      }
      paced.push_back(GameDownload(url, dir / "Maps" / "big.vexel3d", 60, ignored));
      const double mb = kBytes / 1048576.0;
      if (*std::min_element(game.begin(), game.end()) < 0 ||
          *std::min_element(curl.begin(), curl.end()) < 0 || paced[0] < 0) {
        std::printf("BENCH map_download error=a_download_failed\n");
      } else {
        const double ours = mb / Median(game), theirs = mb / Median(curl);
        std::printf(
            "BENCH map_download mb_per_s=%.0f curl_mb_per_s=%.0f ratio=%.2f worst_frame_ms=%.1f "
            "paced60_mb_per_s=%.0f\n",
            ours, theirs, ours / theirs, worstFrame, mb / paced[0]);
      }
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

Registrar registrar("map_download", MapDownload);

}  // namespace
}  // namespace velorand::bench
