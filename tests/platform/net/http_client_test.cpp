/*
 * Runs the HTTP client against a real local content server and checks both requests kept in memory
 * and downloads to a file. A test starts the server with a set of maps and options that slow,
 * stall or encrypt it, starts requests, and then polls the client until the callbacks have stored
 * a result. Nothing is waited for without that polling. The downloads share one rule that most
 * tests come back to: bytes go to a temporary name beside the target, and the target changes only
 * when the whole file has passed its checks. The fixture gives a temporary folder and helpers that
 * look for leftovers.
 */
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/content_server.h"

namespace velorand::net {
namespace {

namespace fs = std::filesystem;
using testing::ContentServer;
using testing::PackageBytes;
using testing::TestMap;

// Polls until `done` holds or `seconds` of wall time pass.
template <class Pred>
bool Pump(HttpClient& client, Pred done, double seconds = 10) {
  // The condition is tested before the deadline, so a result delivered by the last poll still
  // counts even if time has run out meanwhile. The short sleep keeps the loop from taking a whole
  // core.
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Gives the digest as lower-case hex, 64 characters for the 32 bytes of SHA-256. The small buffer
// holds two digits and the terminating zero.
std::string Sha256(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned n = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_sha256(), nullptr);
  std::string hex;
  for (unsigned i = 0; i < n; ++i) {
    char b[3];
    std::snprintf(b, sizeof b, "%02x", digest[i]);
    hex += b;
  }
  return hex;
}

// A file that cannot be opened reads as an empty string, so callers that must tell missing from
// empty check for existence as well.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Makes an asynchronous request look like a plain call. On a timeout the test is marked as failed
// and an empty response is returned, so the caller carries on instead of dereferencing nothing.
Response GetNow(HttpClient& client, const std::string& url) {
  std::optional<Response> r;
  client.Get(url, [&](const Response& got) { r = got; });
  EXPECT_TRUE(Pump(client, [&] { return r.has_value(); }));
  return r.value_or(Response{});
}

// What the callbacks of one download leave behind. The result stays empty until the download ends;
// progress holds pairs of bytes received and total.
struct Download {
  std::optional<DownloadResult> result;
  std::vector<std::pair<uint64_t, uint64_t>> progress;
  RequestId id = 0;
};

void Start(HttpClient& client, Download& d, const std::string& url, const fs::path& path,
           DownloadOptions options = {}) {
  // The callbacks keep a reference to d, so it must stay where it is until the download has ended.
  d.id = client.Download(
      url, path, std::move(options),
      [&d](uint64_t got, uint64_t total) {
        d.progress.push_back({got, total});
      },
      [&d](const DownloadResult& r) { d.result = r; });
}

class HttpClientTest : public ::testing::Test {
 protected:
  testing::TempDir dir;
  fs::path Target() const { return dir.path() / "Maps" / "m.vexel3d"; }
  // Files in the target's folder other than the target itself (temporary ones).
  size_t OthersInFolder() const {
    // With the error code version a missing folder is no exception: the loop does not run and the
    // count is 0. Tests rely on this, since the folder may never have been created.
    size_t n = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(Target().parent_path(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
      if (it->path() != Target()) ++n;
    return n;
  }
  bool NothingLeft() const { return !fs::exists(Target()) && OthersInFolder() == 0; }
};

TEST_F(HttpClientTest, ServerAnswersTheListPerVersionTheDeleteListAndTheAdsScript) {
  const std::string bytes = PackageBytes(1234);
  ContentServer server({{"harbour", "بندر", "3", bytes}, {"old", "قدیم", "1", "", "\"withdrawn\": true"}});
  ASSERT_FALSE(server.base().empty()) << server.log();
  HttpClient client;
  Response list = GetNow(client, server.base() + "maps/maps.php?Version=0.1.0");
  ASSERT_TRUE(list.ok) << list.error;
  // The fields of an entry are the file's URL, title, name, picture URL, size in bytes, version
  // and hash, closed by a star. The withdrawn map is absent here and turns up in the delete list
  // instead.
  EXPECT_EQ(list.body, "Json-Maps:" + server.base() + "maps/files/harbour.vexel3d,بندر,harbour," +
                           server.base() + "maps/pictures/harbour.png,1234,3,sha256=" + Sha256(bytes) + "*");
  EXPECT_EQ(GetNow(client, server.base() + "maps/maps.php?Version=0.0.9").body, "InBuild");
  EXPECT_EQ(GetNow(client, server.base() + "maps/maps.php?Version=7.7").body, "VersionNotMatch");
  EXPECT_EQ(GetNow(client, server.base() + "maps/delete_old_maps.php").body, "Json-Maps:old,1*");
  EXPECT_FALSE(GetNow(client, server.base() + "maps/files/missing.vexel3d").ok);

  std::optional<Response> ads;
  // The value holds a space and an ampersand, which have to be escaped in a form body, where the
  // ampersand separates fields.
  client.PostForm(server.base() + "Ads/ads.php", {{"device", "a b&c"}}, [&](const Response& r) { ads = r; });
  ASSERT_TRUE(Pump(client, [&] { return ads.has_value(); }));
  EXPECT_EQ(ads->body, R"({"rewarded": "test"})");
  EXPECT_NE(server.log().find("GET /maps/maps.php?Version=0.1.0 200"), std::string::npos)
      << "each request is logged";
}

// The file appears under its name only when complete and checked; every failure leaves nothing.
TEST_F(HttpClientTest, DownloadChecksLengthAndHashBeforeTheFileAppears) {
  const std::string bytes = PackageBytes(300000);
  ContentServer server({{"m", "M", "1", bytes}});
  ASSERT_FALSE(server.base().empty());
  // An empty length or hash leaves that check out. The file is the name asked of the server, so
  // "gone" gives a request for a map it does not have.
  struct Case {
    const char* what;
    std::optional<uint64_t> length;
    std::string sha;
    const char* file;
    DownloadOutcome outcome;
  };
  // The lengths that are off by a single byte show that the listed length must match exactly, in
  // both directions. The hash in capitals shows that the comparison ignores case.
  const Case cases[] = {
      {"no checks", std::nullopt, "", "m", DownloadOutcome::kSucceeded},
      {"right length and hash", bytes.size(), Sha256(bytes), "m", DownloadOutcome::kSucceeded},
      {"hash in capitals", bytes.size(),
       [&] {
         std::string s = Sha256(bytes);
         for (char& c : s)
           c = static_cast<char>(std::toupper(c));
         return s;
       }(),
       "m", DownloadOutcome::kSucceeded},
      {"listed shorter than the file", bytes.size() - 1, "", "m", DownloadOutcome::kFailed},
      {"listed longer than the file", bytes.size() + 1, "", "m", DownloadOutcome::kFailed},
      {"wrong hash", bytes.size(), std::string(64, '0'), "m", DownloadOutcome::kFailed},
      {"no such file", std::nullopt, "", "gone", DownloadOutcome::kFailed},
  };
  for (const Case& c : cases) {
    // Removing the folder means that each case also needs the client to create it, and that no
    // file from the case before can pass for a new one.
    fs::remove_all(dir.path() / "Maps");
    HttpClient client;
    Download d;
    Start(client, d, server.base() + "maps/files/" + c.file + ".vexel3d", Target(), {c.length, c.sha});
    ASSERT_TRUE(Pump(client, [&] { return d.result.has_value(); })) << c.what;
    EXPECT_EQ(d.result->outcome, c.outcome) << c.what << ": " << d.result->error;
    EXPECT_EQ(client.activeCount(), 0u);
    if (c.outcome == DownloadOutcome::kSucceeded) {
      EXPECT_EQ(ReadFile(Target()), bytes) << c.what;
      EXPECT_EQ(OthersInFolder(), 0u) << c.what;
      ASSERT_FALSE(d.progress.empty());
      // The last report must have reached the full size, so a progress bar driven by it ends full.
      EXPECT_EQ(d.progress.back().first, bytes.size()) << c.what;
    } else {
      EXPECT_TRUE(NothingLeft()) << c.what;
      EXPECT_FALSE(d.result->error.empty()) << c.what;
    }
  }
}

TEST_F(HttpClientTest, SlowServerReportsProgressAndCompletes) {
  const std::string bytes = PackageBytes(200 * 1024);
  // 200 KiB at this rate take about half a second, long enough for several progress reports.
  ContentServer server({{"m", "M", "1", bytes}}, "--rate 400");
  ASSERT_FALSE(server.base().empty());
  HttpClient client;
  Download d;
  Start(client, d, server.base() + "maps/files/m.vexel3d", Target(), {bytes.size(), ""});
  ASSERT_TRUE(Pump(client, [&] { return d.result.has_value(); }));
  EXPECT_EQ(d.result->outcome, DownloadOutcome::kSucceeded) << d.result->error;
  ASSERT_GE(d.progress.size(), 3u) << "half a second of transfer reports several steps";
  // Strictly greater: a report without new bytes would fail here.
  for (size_t i = 1; i < d.progress.size(); ++i)
    EXPECT_GT(d.progress[i].first, d.progress[i - 1].first);
  EXPECT_EQ(d.progress.front().second, bytes.size()) << "the total comes from the server";
}

// Cancelling, the server dying and the server going silent all end the download as not done, with
// the partial file removed.
TEST_F(HttpClientTest, InterruptedDownloadsLeaveNoFile) {
  // At the rate of 64 used below, 1 MiB would take some 16 seconds, so the transfer is still
  // running when it is interrupted.
  const std::string bytes = PackageBytes(1 << 20);
  enum class Interruption { kCancel, kServerKilled, kServerSilent };
  struct Case {
    const char* what;
    Interruption how;
    const char* arguments;
    DownloadOutcome outcome;
  };
  const Case cases[] = {
      {"cancel", Interruption::kCancel, "--rate 64", DownloadOutcome::kCancelled},
      {"server killed", Interruption::kServerKilled, "--rate 64", DownloadOutcome::kFailed},
      {"server stops sending", Interruption::kServerSilent, "--stall-after 20000", DownloadOutcome::kFailed},
  };
  for (const Case& c : cases) {
    ContentServer server({{"m", "M", "1", bytes}}, c.arguments);
    ASSERT_FALSE(server.base().empty());
    ClientSettings settings;
    // The silent server is noticed only through this limit, so a short one keeps the test quick.
    settings.stallSeconds = 1;
    HttpClient client(settings);
    Download d;
    Start(client, d, server.base() + "maps/files/m.vexel3d", Target(), {bytes.size(), ""});
    // Waiting for the first bytes makes sure the interruption hits a transfer that has already
    // written something. Without it the checks for a removed partial file could pass on a file
    // never made.
    ASSERT_TRUE(Pump(client, [&] { return !d.progress.empty() && d.progress.back().first > 0; })) << c.what;
    EXPECT_TRUE(fs::exists(HttpClient::PartFile(Target(), d.id))) << "the bytes go to the temporary name";
    EXPECT_FALSE(fs::exists(Target()));
    // The silent server needs no action here: its own option makes it stop after 20000 bytes.
    if (c.how == Interruption::kCancel) client.Cancel(d.id);
    if (c.how == Interruption::kServerKilled) server.Kill();
    ASSERT_TRUE(Pump(
        client, [&] { return d.result.has_value(); }, 15))
        << c.what;
    // The caller can tell its own cancel from a failure: only the cancel gives kCancelled.
    EXPECT_EQ(d.result->outcome, c.outcome) << c.what << ": " << d.result->error;
    EXPECT_LT(d.result->bytes, bytes.size()) << c.what;
    EXPECT_TRUE(NothingLeft()) << c.what;
  }
}

TEST_F(HttpClientTest, FullDiskFailsTheDownloadCleanly) {
  const std::string bytes = PackageBytes(200000);
  ContentServer server({{"m", "M", "1", bytes}});
  ASSERT_FALSE(server.base().empty());
  // The folder has to exist before the link can be made in it. The link takes the temporary name
  // that the client will use, which contains the request id; that is why the client below must be
  // new and this its first request.
  fs::create_directories(Target().parent_path());
  // Writes to /dev/full fail as on a full disk.
  fs::create_symlink("/dev/full", HttpClient::PartFile(Target(), 1));  // the client's first transfer
  HttpClient client;
  Download d;
  Start(client, d, server.base() + "maps/files/m.vexel3d", Target(), {});
  ASSERT_TRUE(Pump(client, [&] { return d.result.has_value(); }));
  EXPECT_EQ(d.result->outcome, DownloadOutcome::kFailed);
  // This is the system's own text for a full disk, so the error passes on the real cause.
  EXPECT_NE(d.result->error.find("No space left"), std::string::npos) << d.result->error;
  EXPECT_FALSE(fs::exists(Target()));
  // is_symlink looks at the link itself. An existence check would follow it to the device, which
  // is always there, and could not tell whether the link was removed.
  EXPECT_FALSE(fs::is_symlink(HttpClient::PartFile(Target(), 1)));
}

TEST_F(HttpClientTest, BodiesKeptInMemoryHaveALimit) {
  ContentServer server({{"m", "M", "1", PackageBytes(5000)}});
  ASSERT_FALSE(server.base().empty());
  ClientSettings settings;
  settings.maxBodyBytes = 1000;
  HttpClient client(settings);
  Response r = GetNow(client, server.base() + "maps/files/m.vexel3d");
  EXPECT_FALSE(r.ok);
  // A body that goes over the limit is dropped, not handed over cut short.
  EXPECT_TRUE(r.body.empty());
  // A request may ask for less than the client's limit, never for more.
  HttpClient defaults;
  // The limit itself is allowed: a body of 5000 bytes fails at 4999 and passes at 5000. Both
  // requests run on the same client at once.
  std::optional<Response> capped, uncapped;
  defaults.Get(
      server.base() + "maps/files/m.vexel3d", [&](const Response& got) { capped = got; }, 4999);
  defaults.Get(
      server.base() + "maps/files/m.vexel3d", [&](const Response& got) { uncapped = got; }, 5000);
  ASSERT_TRUE(Pump(defaults, [&] { return capped && uncapped; }));
  EXPECT_FALSE(capped->ok);
  EXPECT_TRUE(uncapped->ok) << uncapped->error;
}

// The smaller of the cap and the listed length bounds what is written.
TEST_F(HttpClientTest, TheCapHoldsWhateverLengthIsListed) {
  const std::string bytes = PackageBytes(300000);
  ContentServer server({{"m", "M", "1", bytes}});
  ASSERT_FALSE(server.base().empty());
  struct Case {
    std::optional<uint64_t> listed;
    uint64_t cap;
    DownloadOutcome outcome;
  };
  // A cap equal to the size passes and one byte less fails, whether a length is listed or not. In
  // the last case 2 GiB are listed under a cap of 1 MiB, and the file of 300000 bytes matches
  // neither, so it fails too.
  const Case cases[] = {
      {bytes.size(), bytes.size(), DownloadOutcome::kSucceeded},
      {bytes.size(), bytes.size() - 1, DownloadOutcome::kFailed},
      {std::nullopt, bytes.size() - 1, DownloadOutcome::kFailed},
      {uint64_t{2} << 30, 1 << 20, DownloadOutcome::kFailed},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir.path() / "Maps");
    HttpClient client;
    Download d;
    DownloadOptions options;
    options.expectedBytes = c.listed;
    options.maxBytes = c.cap;
    Start(client, d, server.base() + "maps/files/m.vexel3d", Target(), options);
    ASSERT_TRUE(Pump(client, [&] { return d.result.has_value(); }));
    EXPECT_EQ(d.result->outcome, c.outcome) << c.cap << ": " << d.result->error;
    // Checked for successes and failures alike: the count of bytes never goes past the cap, even
    // by the piece that broke it.
    EXPECT_LE(d.result->bytes, c.cap);
    if (c.outcome == DownloadOutcome::kFailed) {
      EXPECT_TRUE(NothingLeft()) << c.cap;
    }
  }
}

// A file already at the path stays as it is until a new one is complete and passes every check;
// the caller's check sees the whole file first.
TEST_F(HttpClientTest, OnlyACheckedFileReplacesTheOneThere) {
  const std::string bytes = PackageBytes(100000);
  ContentServer server({{"m", "M", "1", bytes}});
  ASSERT_FALSE(server.base().empty());
  enum class Check { kAccepts, kRefuses, kThrows };
  struct Case {
    const char* what;
    const char* file;
    std::string sha;
    Check check;
    bool replaced;
  };
  const Case cases[] = {
      {"refused by the caller's check", "m", "", Check::kRefuses, false},
      {"the caller's check throws", "m", "", Check::kThrows, false},
      {"wrong hash", "m", std::string(64, '0'), Check::kAccepts, false},
      {"no such file", "gone", "", Check::kAccepts, false},
      {"complete and accepted", "m", Sha256(bytes), Check::kAccepts, true},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir.path() / "Maps");
    fs::create_directories(Target().parent_path());
    // The stream is a temporary that closes at the end of the statement, so the old content is on
    // disk before the download starts.
    std::ofstream(Target(), std::ios::binary) << "the map that works";
    HttpClient client;
    Download d;
    DownloadOptions options;
    options.sha256 = c.sha;
    std::string checked;
    // The check gets the path of the finished temporary file. An empty string accepts it; any
    // other text refuses it and becomes part of the error.
    options.check = [&](const fs::path& file) -> std::string {
      // Read before the throw, so that the throwing case can also show that the whole file was
      // there.
      checked = ReadFile(file);
      if (c.check == Check::kThrows) throw std::runtime_error("unreadable");
      return c.check == Check::kRefuses ? "not a map" : "";
    };
    Start(client, d, server.base() + "maps/files/" + c.file + ".vexel3d", Target(), options);
    ASSERT_TRUE(Pump(client, [&] { return d.result.has_value(); })) << c.what;
    EXPECT_EQ(d.result->outcome, c.replaced ? DownloadOutcome::kSucceeded : DownloadOutcome::kFailed)
        << c.what;
    // The old file must survive byte for byte in the failing cases, including the one where the
    // caller's check throws.
    EXPECT_EQ(ReadFile(Target()), c.replaced ? bytes : "the map that works") << c.what;
    EXPECT_EQ(OthersInFolder(), 0u) << c.what;
    // With a wrong hash or a missing file the test does not ask whether the caller's check ran, so
    // what it saw is compared only in the other cases.
    if (c.check != Check::kAccepts || c.replaced) {
      EXPECT_EQ(checked, bytes) << c.what;
    }
    if (c.check == Check::kRefuses) {
      EXPECT_NE(d.result->error.find("not a map"), std::string::npos) << d.result->error;
    }
  }
}

// A download cancelled and started again at once: the first one's end takes nothing of the second.
TEST_F(HttpClientTest, ACancelledDownloadLeavesTheNextOneAlone) {
  const std::string bytes = PackageBytes(300000);
  ContentServer server({{"m", "M", "1", bytes}}, "--rate 256");
  ASSERT_FALSE(server.base().empty());
  HttpClient client;
  Download first, second;
  Start(client, first, server.base() + "maps/files/m.vexel3d", Target(), {bytes.size(), ""});
  // The first download must be under way, with its temporary file in use, for the cancel to have
  // something to clean up.
  ASSERT_TRUE(Pump(client, [&] { return !first.progress.empty(); }));
  client.Cancel(first.id);
  // No poll comes between the cancel and this start, so both downloads aim at the same target
  // while the first is still being wound up. Temporary names built from the request id keep their
  // files apart.
  Start(client, second, server.base() + "maps/files/m.vexel3d", Target(), {bytes.size(), ""});
  ASSERT_TRUE(Pump(client, [&] { return first.result && second.result; }));
  EXPECT_EQ(first.result->outcome, DownloadOutcome::kCancelled);
  EXPECT_EQ(second.result->outcome, DownloadOutcome::kSucceeded) << second.result->error;
  EXPECT_EQ(ReadFile(Target()), bytes);
  EXPECT_EQ(OthersInFolder(), 0u);
}

// Bodies slower than the floor rate fail as stalled, in memory and to a file, and leave nothing.
TEST_F(HttpClientTest, ABodyUnderTheFloorRateFailsAsStalled) {
  std::vector<TestMap> maps;
  // Ten entries with two URLs and a hash each bring the list to over a thousand bytes, so that it
  // cannot arrive at once at the trickling rate.
  for (int i = 0; i < 10; ++i)
    maps.emplace_back("m" + std::to_string(i), "M", "1", PackageBytes(3000));
  ContentServer server(maps, "--trickle 200");
  ASSERT_FALSE(server.base().empty());
  ClientSettings settings;
  settings.stallSeconds = 1;
  HttpClient client(settings);
  std::optional<Response> list;
  client.Get(server.base() + "maps/maps.php?Version=0.1.0", [&](const Response& r) { list = r; });
  Download d;
  Start(client, d, server.base() + "maps/files/m0.vexel3d", Target(), {});
  // Bytes do keep arriving here, unlike with the silent server, so a limit that only looked for
  // silence would not end these transfers. The 8 seconds bound how long the client may take to
  // give up.
  ASSERT_TRUE(Pump(
      client, [&] { return list && d.result; }, 8));
  EXPECT_FALSE(list->ok);
  // rfind with position 0 tests whether the error starts with the message; details may follow it.
  EXPECT_EQ(list->error.rfind(HttpClient::kStallMessage, 0), 0u) << list->error;
  EXPECT_EQ(d.result->outcome, DownloadOutcome::kFailed);
  EXPECT_EQ(d.result->error.rfind(HttpClient::kStallMessage, 0), 0u) << d.result->error;
  EXPECT_TRUE(NothingLeft());
}

// HTTPS checks the server's certificate: one the client has no reason to trust is refused.
TEST_F(HttpClientTest, HttpsRefusesAnUntrustedCertificate) {
  const std::string cert = (dir.path() / "cert.pem").string(), key = (dir.path() / "key.pem").string();
  // Makes a self-signed certificate with the openssl command, which must be installed. The subject
  // alternative name lists the IP address because the URL names the server by address, and the
  // client would otherwise refuse the name even with the certificate trusted.
  const std::string make =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout " +
      key + " -out " + cert + " 2>/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0);
  ContentServer server({{"m", "M", "1", PackageBytes(100)}}, "--tls-cert " + cert + " --tls-key " + key);
  ASSERT_EQ(server.base().rfind("https://", 0), 0u) << server.log();
  const std::string url = server.base() + "maps/delete_old_maps.php";
  HttpClient strict;
  Response refused = GetNow(strict, url);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("certificate"), std::string::npos) << refused.error;
  ClientSettings trusting;
  // A self-signed certificate is its own issuer, so naming it as the CA file is enough to trust
  // it. The same URL then works, which shows that the refusal above came from trust and not from
  // the server.
  trusting.caFile = cert;
  HttpClient client(trusting);
  Response r = GetNow(client, url);
  EXPECT_TRUE(r.ok) << r.error;
  // No map is withdrawn, so the list is just its prefix.
  EXPECT_EQ(r.body, "Json-Maps:");
}

}  // namespace
}  // namespace velorand::net
