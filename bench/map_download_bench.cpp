// Map download speed: a 50 MB package from our content server over loopback, fetched by the game's
// HTTP client polled once per frame of a headless world (frames back to back, as the headless game
// runs them), against the curl command-line tool fetching the same file in the same run. Also the
// worst frame time during those downloads, and the speed when frames are paced at 60 per second the
// way a windowed run keeps them. Each speed is the median of three downloads.
//
// map_panel_memory: peak memory of the garage's map panel against a hostile list, each case in a
// process of its own: a list of 20,000 maps, and 60 maps whose pictures are 4096 x 4096 each, the
// list scrolled from end to end so that every cell and picture comes into view.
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
#include "bench_window.h"
#include "content/scenes/maps_panel.h"
#include "game/maps/map_bundles.h"
#include "platform/engine/application.h"
#include "platform/engine/world.h"
#include "platform/net/net_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/texture.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/widgets.h"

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

// The process's peak resident memory in MB (VmHWM).
double PeakRssMb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return -1;
}

struct PanelCase {
  const char* name;
  int maps;
  int pictureSide;  // 0: no pictures
};

// Opens the panel on the server's list and scrolls it from end to end; returns the peak RSS, or a
// negative figure when the list never showed.
double RunPanel(const fs::path& dir, const std::string& base, double& seconds, size_t& cells,
                size_t& pictures, bool& windowed) {
  Application::SetPersistentDataPath(dir / "data");
  setenv("VELORAND_SERVER", base.c_str(), 1);
  prefs::PreferenceStore store;
  World world;
  // Drawn in a window when there is a display: the textures of labels and pictures then exist too.
  windowed = OpenBenchWindow(world, "map_panel_memory");
  world.System<ui::EventSystem>().readInput = false;
  GameObject& canvas = ui::CreateCanvas(world, "GarageUI");
  GameObject& modal = content::BuildMapsPanel(world, canvas, {0, 1}, {30, -140});
  modal.GetComponent<ui::ModalPanel>()->Show();
  auto* bundles = modal.transform().Find("Panel")->gameObject().GetComponent<game::LoadMapBundles>();
  const auto start = Clock::now();
  auto frame = [&] {
    world.Tick(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  };
  GameObject* scrollerObject = nullptr;
  while (Seconds(start) < 60 && !(scrollerObject && scrollerObject->activeInHierarchy())) {
    frame();
    scrollerObject = world.Find("MapScroller");  // found once it shows
  }
  if (!scrollerObject || !scrollerObject->activeInHierarchy()) return -1;
  auto& scroller = *scrollerObject->GetComponent<ui::ScrollRect>();
  // Step along the row, a little at a time, waiting at each step while pictures load.
  for (float x = 1; x >= 0 && Seconds(start) < 240; x -= 0.01f) {
    scroller.SetNormalizedPosition({x, 0});
    for (int i = 0; i < 3; ++i)
      frame();
    auto loading = [&] {
      for (game::MapsCell* c : bundles->cells())
        if (c->pictureLoading()) return true;
      return false;
    };
    while (loading() && Seconds(start) < 240)
      frame();
    if (x < 0.02f && bundles->unbuiltCount() > 0) x = 0.02f;  // more cells came: keep going
  }
  seconds = Seconds(start);
  cells = bundles->cells().size();
  pictures = 0;
  for (game::MapsCell* c : bundles->cells())
    if (c->MapImage && c->MapImage->sprite) ++pictures;
  unsetenv("VELORAND_SERVER");
  return PeakRssMb();
}

void PanelMemoryCase(const PanelCase& c) {
  char pattern[] = "/tmp/velorand-panel-bench-XXXXXX";
  if (!mkdtemp(pattern)) return;
  const fs::path dir = pattern;
  const fs::path root = dir / "root";
  fs::create_directories(root / "maps" / "files");
  fs::create_directories(root / "maps" / "pictures");
  std::ofstream(root / "server.json") << R"({"versions": {"0.1.0": "maps"}})";
  {
    std::ofstream catalogue(root / "maps" / "catalogue.json");
    catalogue << "[";
    for (int i = 0; i < c.maps; ++i)
      catalogue << (i ? "," : "") << R"({"name": "map)" << i
                << R"(", "title": "T", "version": "1", "size": 1000})";
    catalogue << "]";
  }
  if (c.pictureSide > 0) {
    render::Image picture{c.pictureSide, c.pictureSide,
                          std::vector<uint8_t>(static_cast<size_t>(c.pictureSide) * c.pictureSide * 4)};
    for (size_t i = 0; i < picture.rgba.size(); ++i)
      picture.rgba[i] = static_cast<uint8_t>((i / 4) % 4096 / 16);
    std::string error;
    picture.SavePng((root / "maps" / "pictures" / "map0.png").string(), error);
    picture = {};
    for (int i = 1; i < c.maps; ++i)
      fs::copy_file(root / "maps" / "pictures" / "map0.png",
                    root / "maps" / "pictures" / ("map" + std::to_string(i) + ".png"));
  }
  const double before = PeakRssMb();
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak counts from here
  {
    Server server(root, dir / "server.log");
    if (server.base.empty()) {
      std::printf("BENCH map_panel_memory case=%s error=server_did_not_start\n", c.name);
    } else {
      double seconds = 0;
      size_t cells = 0, pictures = 0;
      bool windowed = false;
      const double peak = RunPanel(dir, server.base, seconds, cells, pictures, windowed);
      if (peak < 0) {
        std::printf("BENCH map_panel_memory case=%s error=no_list\n", c.name);
      } else {
        std::printf(
            "BENCH map_panel_memory case=%s maps_listed=%d cells_built=%zu pictures_shown=%zu "
            "peak_rss_mb=%.0f rss_before_mb=%.0f windowed=%d seconds=%.1f\n",
            c.name, c.maps, cells, pictures, peak, before, windowed ? 1 : 0, seconds);
      }
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// Each case in a child process, so that one case's peak does not hide the next one's.
void MapPanelMemory() {
  const PanelCase cases[] = {{"list_20000", 20000, 0}, {"pictures_60x4096", 60, 4096}};
  for (const PanelCase& c : cases) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      PanelMemoryCase(c);
      std::fflush(stdout);
      _exit(0);
    }
    waitpid(child, nullptr, 0);
  }
}

Registrar panelRegistrar("map_panel_memory", MapPanelMemory);

}  // namespace
}  // namespace velorand::bench
