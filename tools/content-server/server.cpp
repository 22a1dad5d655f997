// velorand-content-server: the game's web server. Serves the map list for a game version, the list of
// withdrawn maps, the map packages and their pictures, and the ad identifiers, all from a root folder:
//
//   server.json            {"versions": {"0.1.0": "maps", "0.0.9": "InBuild"}}; other versions are
//                          answered "VersionNotMatch"
//   maps/catalogue.json    [{"name", "title", "version", "withdrawn"?, "size"?, "sha256"?}, ...]
//   maps/files/NAME.vexel3d, maps/pictures/NAME.png
//   Ads/ads.json           the ad identifiers, sent as they are to a POST (or GET) of any script in
//                          "Ads/": {"rewards": [{"id": package, "AppID": ..., "RewardID": ...}]}
//   Ads/fill.php           (answered, not a file) our stand-in ad network asks here whether an ad
//                          fills: "FILL", or "NOFILL" for the share --ads-fail-rate R sets (0..1)
//
// Options that make it a hostile server, for tests: --trickle N sends every body (the lists too) at
// N bytes a second; --map-list FILE answers the map list with that file's bytes, whatever they are.
//
// The files are read again for every request, so editing the catalogue (marking a map withdrawn, say)
// takes effect at once. Every request is logged on standard output.
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Options {
  fs::path root;
  std::string host = "127.0.0.1";
  int port = 8741;
  long rateKiBps = 0;              // package and picture bodies at most this fast (0: unlimited)
  long stallAfter = -1;            // stop sending package bodies after this many bytes (tests of stalls)
  long trickleBytesPerSecond = 0;  // every body at most this many bytes a second (0: unlimited)
  fs::path mapList;                // a file whose bytes are the map list's answer
  std::string tlsCert, tlsKey;     // both set: serve HTTPS
  double adsFailRate = 0;          // share of ad fills refused
  // Connections served at once. Each keeps a thread while it stays open between requests (games
  // keep theirs alive), so a pool the size of the machine's cores leaves a crowd of games queued for
  // seconds behind a few idle connections.
  int threads = 256;
};

httplib::Server* running = nullptr;

void Stop(int) {
  if (running) running->stop();
}

std::optional<json> ReadJson(const fs::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

bool PlainFileName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name.find("..") != std::string::npos) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == '/' || c == '\\' || c == 0x7f) return false;
  return true;
}

// Commas and stars separate the list's fields and records: they never go out inside a field.
std::string Field(std::string s) {
  for (char& c : s)
    if (c == ',' || c == '*') c = ' ';
  return s;
}

std::string Sha256OfFile(const fs::path& path) {
  // Packages change rarely: remember each file's hash by its size and time of change.
  static std::mutex mutex;
  static std::map<std::string, std::pair<std::string, std::string>> cache;
  std::error_code ec;
  const std::string stamp = std::to_string(fs::file_size(path, ec)) + "@" +
                            std::to_string(fs::last_write_time(path, ec).time_since_epoch().count());
  {
    std::lock_guard lock(mutex);
    auto it = cache.find(path.string());
    if (it != cache.end() && it->second.first == stamp) return it->second.second;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
  std::vector<char> buffer(1 << 20);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    EVP_DigestUpdate(ctx, buffer.data(), static_cast<size_t>(in.gcount()));
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned n = 0;
  EVP_DigestFinal_ex(ctx, digest, &n);
  EVP_MD_CTX_free(ctx);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < n; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  std::lock_guard lock(mutex);
  cache[path.string()] = {stamp, out};
  return out;
}

std::string BaseAddress(const httplib::Request& req, const Options& options) {
  std::string host = req.get_header_value("Host");
  if (host.empty()) host = options.host + ":" + std::to_string(options.port);
  return (options.tlsCert.empty() ? "http://" : "https://") + host + "/";
}

// The map list for `version`, its links under `base`.
std::string MapList(const std::string& version, const std::string& base, const Options& options) {
  if (!options.mapList.empty()) {
    std::ifstream in(options.mapList, std::ios::binary);
    std::stringstream body;
    body << in.rdbuf();
    return body.str();
  }
  auto server = ReadJson(options.root / "server.json");
  if (!server || !server->contains("versions") || !(*server)["versions"].is_object()) return "ERROR";
  const json& versions = (*server)["versions"];
  auto answer = versions.find(version);
  if (answer == versions.end() || !answer->is_string()) return "VersionNotMatch";
  if (*answer == "InBuild") return "InBuild";
  if (*answer != "maps") return answer->get<std::string>();
  auto catalogue = ReadJson(options.root / "maps" / "catalogue.json");
  if (!catalogue || !catalogue->is_array()) return "ERROR";
  std::string body = "Json-Maps:";
  for (const json& m : *catalogue) {
    if (!m.is_object() || !m.contains("name") || !m["name"].is_string()) continue;
    if (m.value("withdrawn", false)) continue;
    const std::string name = m["name"];
    const fs::path file = options.root / "maps" / "files" / (name + ".vexel3d");
    std::error_code ec;
    uintmax_t size = fs::file_size(file, ec);
    if (ec) size = 0;
    if (m.contains("size") && m["size"].is_number_unsigned()) size = m["size"];
    std::string record = m.value("link", base + "maps/files/" + name + ".vexel3d") + "," +
                         Field(m.value("title", name)) + "," + Field(name) + "," +
                         m.value("picture", base + "maps/pictures/" + name + ".png") + "," +
                         std::to_string(size) + "," + Field(m.value("version", "1"));
    // A hash of the file, unless the catalogue gives one (or false: none).
    if (m.contains("sha256") && m["sha256"].is_string()) {
      record += ",sha256=" + m["sha256"].get<std::string>();
    } else if (!(m.contains("sha256") && m["sha256"] == false) && !ec) {
      record += ",sha256=" + Sha256OfFile(file);
    }
    body += record + "*";
  }
  return body;
}

std::string DeleteList(const Options& options) {
  auto catalogue = ReadJson(options.root / "maps" / "catalogue.json");
  if (!catalogue || !catalogue->is_array()) return "ERROR";
  std::string body = "Json-Maps:";
  for (const json& m : *catalogue)
    if (m.is_object() && m.value("withdrawn", false) && m.contains("name") && m["name"].is_string())
      body += Field(m["name"]) + "," + Field(m.value("version", "1")) + "*";
  return body;
}

std::string AdsAnswer(const Options& options) {
  std::ifstream in(options.root / "Ads" / "ads.json", std::ios::binary);
  if (!in) return "{}";
  std::stringstream body;
  body << in.rdbuf();
  return body.str();
}

// Sends a text body a few bytes at a time, `rate` bytes a second.
void SetTrickled(httplib::Response& res, std::string body, const char* type, long rate) {
  auto text = std::make_shared<std::string>(std::move(body));
  res.set_content_provider(
      text->size(), type, [text, rate](size_t offset, size_t length, httplib::DataSink& sink) {
        const size_t n = std::min<size_t>(length, static_cast<size_t>(std::max(1L, rate / 10)));
        if (!sink.write(text->data() + offset, n)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return true;
      });
}

void SetBody(httplib::Response& res, std::string body, const char* type, const Options& options) {
  if (options.trickleBytesPerSecond > 0) {
    SetTrickled(res, std::move(body), type, options.trickleBytesPerSecond);
  } else {
    res.set_content(body, type);
  }
}

void ServeFile(const fs::path& folder, const httplib::Request& req, httplib::Response& res,
               const Options& options, const char* type) {
  const std::string name = req.matches[1];
  const fs::path path = folder / name;
  std::error_code ec;
  if (!PlainFileName(name) || !fs::is_regular_file(path, ec)) {
    res.status = 404;
    res.set_content("not found", "text/plain");
    return;
  }
  const uintmax_t size = fs::file_size(path, ec);
  auto in = std::make_shared<std::ifstream>(path, std::ios::binary);
  if (options.trickleBytesPerSecond > 0) {
    std::ifstream whole(path, std::ios::binary);
    std::stringstream bytes;
    bytes << whole.rdbuf();
    SetTrickled(res, bytes.str(), type, options.trickleBytesPerSecond);
    return;
  }
  const long rate = options.rateKiBps, stallAfter = options.stallAfter;
  res.set_content_provider(static_cast<size_t>(size), type,
                           [in, rate, stallAfter](size_t offset, size_t length, httplib::DataSink& sink) {
                             if (stallAfter >= 0 && offset >= static_cast<size_t>(stallAfter)) {
                               std::this_thread::sleep_for(std::chrono::milliseconds(50));
                               return sink.is_writable();  // keeps the connection open and sends nothing
                             }
                             // With a rate, send in pieces of a tenth of a second.
                             size_t chunk =
                                 rate > 0 ? static_cast<size_t>(rate) * 1024 / 10 : size_t{1} << 20;
                             chunk = std::max<size_t>(1, std::min(chunk, length));
                             if (stallAfter >= 0)
                               chunk = std::min(chunk, static_cast<size_t>(stallAfter) - offset);
                             std::vector<char> buffer(chunk);
                             in->seekg(static_cast<std::streamoff>(offset));
                             in->read(buffer.data(), static_cast<std::streamsize>(chunk));
                             if (in->gcount() <= 0) return false;
                             if (!sink.write(buffer.data(), static_cast<size_t>(in->gcount()))) return false;
                             if (rate > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
                             return true;
                           });
}

int Usage() {
  std::cerr << "usage: velorand-content-server --root DIR [--port N] [--host ADDRESS] [--rate KiB/s]\n"
               "                               [--tls-cert FILE --tls-key FILE] [--trickle BYTES/s]\n"
               "                               [--map-list FILE] [--stall-after BYTES] [--ads-fail-rate R]\n"
               "                               [--threads N]\n"
               "  --port 0 picks a free port; the address is printed on the first line.\n"
               "       velorand-content-server export --root DIR --out DIR --base URL [--ads-script NAME]\n"
               "  writes every answer as files for a static web server that serves them at URL.\n";
  return 2;
}

// A crowd of games connecting at once must not overflow the listening queue: the library listens
// with a backlog of 5 (built into the distribution's shared library), which leaves the others to
// retry their connection a second or more later. Listening again on the same socket raises it.
void RaiseListenBacklog(int port) {
  for (int fd = 3; fd < 1024; ++fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    int listening = 0;
    socklen_t flagLength = sizeof listening;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) continue;
    if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagLength) != 0 || !listening) continue;
    int bound = -1;
    if (address.ss_family == AF_INET) bound = ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    if (address.ss_family == AF_INET6) bound = ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    if (bound == port) ::listen(fd, 1024);
  }
}

// ------------------------------------------------------------------------------------------ export
//
// Every answer the game asks for, as files in the layout of its requests, for a stock web server or
// a CDN (see nginx-export.conf beside this file):
//
//   maps/maps.php.d/Version=<v>     the map list for each version server.json names
//   maps/maps.php.d/VersionNotMatch the answer to any other version
//   maps/delete_old_maps.php        the withdrawn maps
//   maps/files/*, maps/pictures/*   the packages and pictures, copied
//   Ads/<script>                    the ad identifiers (the game POSTs "NULL" to it)
//   Ads/fill.php                    "FILL": a static host fills every stand-in ad
//
// The lists name their links under --base, the address the files will be served from.

bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Copies the plain files of one folder; names a server would refuse are left out.
bool CopyFolder(const fs::path& from, const fs::path& to, int& count) {
  std::error_code ec;
  if (!fs::is_directory(from, ec)) return true;
  fs::create_directories(to, ec);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(from, ec))
    if (entry.is_regular_file(ec) && PlainFileName(entry.path().filename().string()))
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    if (!fs::copy_file(f, to / f.filename(), fs::copy_options::overwrite_existing, ec)) {
      std::cerr << "velorand-content-server: export: cannot copy " << f << ": " << ec.message() << "\n";
      return false;
    }
    ++count;
  }
  return true;
}

int Export(const Options& options, const fs::path& out, std::string base, const std::string& adsScript) {
  if (base.empty() || base.back() != '/') base += '/';
  auto server = ReadJson(options.root / "server.json");
  if (!server || !server->contains("versions") || !(*server)["versions"].is_object()) {
    std::cerr << "velorand-content-server: export: " << (options.root / "server.json")
              << " names no versions\n";
    return 1;
  }
  int files = 0;
  bool ok = true;
  for (const auto& [version, answer] : (*server)["versions"].items()) {
    // A version that cannot be a file name cannot be asked for through a static server either.
    if (!PlainFileName("Version=" + version) || version.find_first_of("&?#%+ ") != std::string::npos) {
      std::cerr << "velorand-content-server: export: version '" << version
                << "' left out (not a plain name)\n";
      continue;
    }
    ok = ok &&
         WriteFile(out / "maps" / "maps.php.d" / ("Version=" + version), MapList(version, base, options));
    ++files;
  }
  ok = ok && WriteFile(out / "maps" / "maps.php.d" / "VersionNotMatch", "VersionNotMatch");
  ok = ok && WriteFile(out / "maps" / "delete_old_maps.php", DeleteList(options));
  ok = ok && WriteFile(out / "Ads" / adsScript, AdsAnswer(options));
  ok = ok && WriteFile(out / "Ads" / "fill.php", "FILL");
  files += 4;
  ok = ok && CopyFolder(options.root / "maps" / "files", out / "maps" / "files", files);
  ok = ok && CopyFolder(options.root / "maps" / "pictures", out / "maps" / "pictures", files);
  if (!ok) {
    std::cerr << "velorand-content-server: export: cannot write into " << out << "\n";
    return 1;
  }
  std::printf("velorand-content-server: exported %d files to %s for %s\n", files, out.c_str(), base.c_str());
  return 0;
}

int ExportMain(int argc, char** argv) {
  Options options;
  fs::path out;
  std::string base, adsScript = "rewards.php";
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    const std::string value = i + 1 < argc ? argv[++i] : "";
    if (a == "--root") {
      options.root = value;
    } else if (a == "--out") {
      out = value;
    } else if (a == "--base") {
      base = value;
    } else if (a == "--ads-script") {
      adsScript = value;
    } else {
      return Usage();
    }
  }
  if (options.root.empty() || out.empty() || base.empty() || !PlainFileName(adsScript) ||
      !fs::is_directory(options.root))
    return Usage();
  return Export(options, out, base, adsScript);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "export") return ExportMain(argc, argv);
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    try {
      if (a == "--root") {
        options.root = next();
      } else if (a == "--port") {
        options.port = std::stoi(next());
      } else if (a == "--host") {
        options.host = next();
      } else if (a == "--rate") {
        options.rateKiBps = std::stol(next());
      } else if (a == "--stall-after") {
        options.stallAfter = std::stol(next());
      } else if (a == "--trickle") {
        options.trickleBytesPerSecond = std::stol(next());
      } else if (a == "--map-list") {
        options.mapList = next();
      } else if (a == "--threads") {
        options.threads = std::clamp(std::stoi(next()), 1, 4096);
      } else if (a == "--ads-fail-rate") {
        options.adsFailRate = std::stod(next());
      } else if (a == "--tls-cert") {
        options.tlsCert = next();
      } else if (a == "--tls-key") {
        options.tlsKey = next();
      } else {
        return Usage();
      }
    } catch (const std::exception&) {
      return Usage();
    }
  }
  if (options.root.empty() || !fs::is_directory(options.root)) {
    std::cerr << "velorand-content-server: --root must name a folder\n";
    return Usage();
  }

  std::unique_ptr<httplib::Server> serverObject;
  if (!options.tlsCert.empty() || !options.tlsKey.empty()) {
    auto tls = std::make_unique<httplib::SSLServer>(options.tlsCert.c_str(), options.tlsKey.c_str());
    if (!tls->is_valid()) {
      std::cerr << "velorand-content-server: cannot use the certificate " << options.tlsCert << " and key "
                << options.tlsKey << "\n";
      return 1;
    }
    serverObject = std::move(tls);
  } else {
    serverObject = std::make_unique<httplib::Server>();
  }
  httplib::Server& server = *serverObject;
  server.set_tcp_nodelay(true);
  server.new_task_queue = [n = options.threads] { return new httplib::ThreadPool(static_cast<size_t>(n)); };
  server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    std::string target = req.path;
    if (!req.params.empty()) {
      std::string query;
      for (auto& [k, v] : req.params)
        query += (query.empty() ? "?" : "&") + k + "=" + v;
      target += query;
    }
    std::printf("%s %s %s %d\n", req.remote_addr.c_str(), req.method.c_str(), target.c_str(), res.status);
    std::fflush(stdout);
  });
  server.Get("/maps/maps.php", [&](const httplib::Request& req, httplib::Response& res) {
    SetBody(res, MapList(req.get_param_value("Version"), BaseAddress(req, options), options),
            "text/plain; charset=utf-8", options);
  });
  server.Get("/maps/delete_old_maps.php", [&](const httplib::Request&, httplib::Response& res) {
    SetBody(res, DeleteList(options), "text/plain; charset=utf-8", options);
  });
  server.Get(R"(/maps/files/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
    ServeFile(options.root / "maps" / "files", req, res, options, "application/octet-stream");
  });
  server.Get(R"(/maps/pictures/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
    ServeFile(options.root / "maps" / "pictures", req, res, options, "image/png");
  });
  auto ads = [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(AdsAnswer(options), "application/json");
  };
  // The refused fills are spread evenly and repeatably: of every n requests, round(n × rate) fail.
  std::atomic<long> fills{0};
  auto fill = [&](const httplib::Request&, httplib::Response& res) {
    const long k = fills++;
    const double rate = std::clamp(options.adsFailRate, 0.0, 1.0);
    const bool refused = std::floor((k + 1) * rate) > std::floor(k * rate);
    res.set_content(refused ? "NOFILL" : "FILL", "text/plain");
  };
  server.Get("/Ads/fill.php", fill);
  server.Get(R"(/Ads/([^/]*))", ads);
  server.Post(R"(/Ads/([^/]*))", ads);

  int port = options.port;
  if (port == 0) {
    port = server.bind_to_any_port(options.host);
  } else if (!server.bind_to_port(options.host, port)) {
    port = -1;
  }
  if (port <= 0) {
    std::cerr << "velorand-content-server: cannot listen on " << options.host << ":" << options.port << "\n";
    return 1;
  }
  options.port = port;
  RaiseListenBacklog(port);
  running = &server;
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  std::printf("velorand-content-server: listening on %s://%s:%d/ serving %s\n",
              options.tlsCert.empty() ? "http" : "https", options.host.c_str(), port, options.root.c_str());
  std::fflush(stdout);
  server.listen_after_bind();
  running = nullptr;
  return 0;
}
