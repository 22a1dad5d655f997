// velorand-content-load: N concurrent games' worth of requests against a content server on this
// machine, bounded in count and time. Each client, on a connection of its own, asks for the map list
// and the ad identifiers `--lists` times (the request rate and latencies), then downloads
// `--downloads` packages named in the list, each checked against the list's size and SHA-256 (the
// download throughput; a download short, long or with another hash counts as failed).
//
//   velorand-content-load --base http://127.0.0.1:PORT/ [--clients 200] [--lists 20] [--downloads 1]
//                         [--seconds 120] [--name ours] [--idle-ms 0]
//
// --idle-ms keeps each connection idle that long between rounds, as a game between two requests.
//
// Prints "<name>_rps=... <name>_p50_ms=... <name>_p99_ms=... <name>_download_mb_s=... <name>_failed=N".
// Only loopback addresses are accepted.
#include <httplib.h>
#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Record {
  std::string link, size, sha256;
};

std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t at; (at = s.find(by, start)) != std::string::npos; start = at + 1)
    out.push_back(s.substr(start, at - start));
  if (start < s.size()) out.push_back(s.substr(start));
  return out;
}

std::vector<Record> ParseList(const std::string& body) {
  std::vector<Record> out;
  const std::string prefix = "Json-Maps:";
  if (body.rfind(prefix, 0) != 0) return out;
  for (const std::string& rec : Split(body.substr(prefix.size()), '*')) {
    const auto f = Split(rec, ',');
    if (f.size() < 7 || f[6].rfind("sha256=", 0) != 0) continue;
    out.push_back({f[0], f[4], f[6].substr(7)});
  }
  return out;
}

std::string Sha256(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned n = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < n; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

// "http://127.0.0.1:8741/maps/files/x" -> ("http://127.0.0.1:8741", "/maps/files/x")
std::pair<std::string, std::string> SplitUrl(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t path = scheme == std::string::npos ? std::string::npos : url.find('/', scheme + 3);
  if (path == std::string::npos) return {url, "/"};
  return {url.substr(0, path), url.substr(path)};
}

bool Loopback(const std::string& origin) {
  return origin.rfind("http://127.", 0) == 0 || origin.rfind("http://localhost", 0) == 0 ||
         origin.rfind("http://[::1]", 0) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string base, name = "ours";
  int clients = 200, lists = 20, downloads = 1, idleMs = 0;
  double seconds = 120;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--base")
      base = v;
    else if (a == "--clients")
      clients = std::clamp(std::stoi(v), 1, 1000);
    else if (a == "--lists")
      lists = std::clamp(std::stoi(v), 0, 10000);
    else if (a == "--downloads")
      downloads = std::clamp(std::stoi(v), 0, 100);
    else if (a == "--seconds")
      seconds = std::clamp(std::stod(v), 1.0, 600.0);
    else if (a == "--name")
      name = v;
    else if (a == "--idle-ms")
      idleMs = std::clamp(std::stoi(v), 0, 5000);
    else {
      std::cerr << "velorand-content-load: unknown option " << a << "\n";
      return 2;
    }
  }
  const auto [origin, root] = SplitUrl(base);
  if (!Loopback(origin)) {
    std::cerr << "velorand-content-load: only a server on this machine (127.x, localhost, [::1])\n";
    return 2;
  }
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  std::atomic<long> failed{0}, bytes{0};
  std::mutex mutex;
  std::vector<double> latencies;  // ms, list and ad requests
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  Clock::time_point listsEnd[1000], downloadsStart[1000], downloadsEnd[1000];
  std::vector<std::thread> threads;
  const Clock::time_point start = Clock::now();
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client http(origin);
      http.set_keep_alive(true);
      http.set_tcp_nodelay(true);  // a POST goes out as headers and body: no wait for the delayed ACK
      http.set_connection_timeout(10);
      http.set_read_timeout(30);
      std::vector<double> mine;
      std::vector<Record> records;
      ++ready;
      while (!go)
        std::this_thread::yield();
      for (int i = 0; i < lists && Clock::now() < deadline; ++i) {
        auto t0 = Clock::now();
        auto list = http.Get(root + "maps/maps.php?Version=0.1.0");
        auto t1 = Clock::now();
        auto ads = http.Post(root + "Ads/rewards.php", "NULL", "application/x-www-form-urlencoded");
        auto t2 = Clock::now();
        if (!list || list->status != 200 || !ads || ads->status != 200 ||
            ads->body.find("rewards") == std::string::npos) {
          std::lock_guard lock(mutex);
          std::cerr << "velorand-content-load: list or ad request failed: "
                    << (!list  ? "list " + httplib::to_string(list.error())
                        : !ads ? "ads " + httplib::to_string(ads.error())
                               : "status " + std::to_string(list->status) + "/" + std::to_string(ads->status))
                    << "\n";
          ++failed;
          continue;
        }
        if (records.empty()) records = ParseList(list->body);
        mine.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        mine.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        // A game between two requests: its connection stays open and idle.
        if (idleMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(idleMs));
      }
      listsEnd[c] = Clock::now();
      downloadsStart[c] = listsEnd[c];
      int done = 0;
      for (int d = 0; d < downloads && !records.empty() && Clock::now() < deadline; ++d) {
        const Record& r = records[static_cast<size_t>(c + d) % records.size()];
        const auto [o, path] = SplitUrl(r.link);
        httplib::Client files(o);
        files.set_read_timeout(60);
        auto got = files.Get(path);
        if (!got || got->status != 200 || std::to_string(got->body.size()) != r.size ||
            Sha256(got->body) != r.sha256) {
          std::cerr << "velorand-content-load: download of " << r.link << " failed or differs\n";
          ++done;  // counted once, here
          ++failed;
          continue;
        }
        bytes += static_cast<long>(got->body.size());
        ++done;
      }
      // A download the time limit or a missing list left undone is lost as well.
      failed += downloads - done;
      downloadsEnd[c] = Clock::now();
      std::lock_guard lock(mutex);
      latencies.insert(latencies.end(), mine.begin(), mine.end());
    });
  }
  while (ready < clients)
    std::this_thread::yield();
  const Clock::time_point begin = Clock::now();
  go = true;
  for (auto& t : threads)
    t.join();
  (void)start;
  Clock::time_point lastList = begin, firstDownload = Clock::time_point::max(), lastDownload = begin;
  for (int c = 0; c < clients; ++c) {
    lastList = std::max(lastList, listsEnd[c]);
    firstDownload = std::min(firstDownload, downloadsStart[c]);
    lastDownload = std::max(lastDownload, downloadsEnd[c]);
  }
  const double listSeconds = std::chrono::duration<double>(lastList - begin).count();
  const double downloadSeconds = std::chrono::duration<double>(lastDownload - firstDownload).count();
  std::sort(latencies.begin(), latencies.end());
  auto pct = [&](double p) {
    if (latencies.empty()) return 0.0;
    return latencies[std::min(latencies.size() - 1,
                              static_cast<size_t>(p * static_cast<double>(latencies.size())))];
  };
  if (Clock::now() >= deadline) std::cerr << "velorand-content-load: stopped at the time limit\n";
  std::printf("%s_rps=%.0f %s_p50_ms=%.2f %s_p99_ms=%.2f %s_download_mb_s=%.1f %s_failed=%ld\n", name.c_str(),
              listSeconds > 0 ? static_cast<double>(latencies.size()) / listSeconds : 0, name.c_str(),
              pct(0.5), name.c_str(), pct(0.99), name.c_str(),
              downloadSeconds > 0 ? static_cast<double>(bytes) / 1e6 / downloadSeconds : 0, name.c_str(),
              failed.load());
  return failed == 0 ? 0 : 1;
}
