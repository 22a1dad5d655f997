#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/net/http_client.h"
#include "support/content_server.h"
#include "support/static_server.h"

namespace velorand {
namespace {

namespace fs = std::filesystem;

// One request of the game's maps and ads flows.
struct Request {
  std::string path;
  bool post = false;  // a form POST of "NULL", as the ad identifiers are asked for
};

// Every request the game sends in the maps and ads flows, against a root with a withdrawn map, a
// map without a picture and ad identifiers.
std::vector<Request> FlowRequests() {
  return {{"maps/maps.php?Version=0.1.0"},   {"maps/maps.php?Version=0.0.9"}, {"maps/maps.php?Version=7.7.7"},
          {"maps/maps.php?Version="},        {"maps/delete_old_maps.php"},    {"maps/files/harbour.vexel3d"},
          {"maps/files/hills.vexel3d"},      {"maps/pictures/harbour.png"},   {"Ads/rewards.php", true},
          {"Ads/fill.php?app=a&placement=p"}};
}

std::map<std::string, net::Response> Fetch(const std::string& base, const std::vector<Request>& requests) {
  net::HttpClient client;
  std::map<std::string, net::Response> answers;
  for (const Request& r : requests) {
    auto done = [&answers, key = r.path](const net::Response& response) { answers[key] = response; };
    if (r.post) {
      client.PostFormBody(base + r.path, "NULL", done);
    } else {
      client.Get(base + r.path, done);
    }
  }
  for (int i = 0; i < 5000 && answers.size() < requests.size(); ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return answers;
}

// The export answers every request of the maps and ads flows byte for byte as the live server does,
// from the files alone and through a stock nginx.
TEST(ContentExportTest, StaticFilesAnswerEveryFlowRequestAsTheLiveServerDoes) {
  testing::ContentServer live(
      {{"harbour", "بندر", "1", testing::PackageBytes(300000, 1)},
       {"hills", "تپه‌ها", "2", testing::PackageBytes(5000, 2)},
       {"old_bazaar", "بازار قدیم", "3", testing::PackageBytes(100, 3), "\"withdrawn\": true"}});
  ASSERT_FALSE(live.base().empty()) << live.log();
  std::ofstream(live.root() / "maps" / "pictures" / "harbour.png", std::ios::binary)
      << testing::PackageBytes(900, 4);
  std::ofstream(live.root() / "Ads" / "ads.json")
      << R"({"rewards": [{"id": "com.velorand.game", "AppID": "a", "RewardID": "r"}]})";

  testing::StaticServer nginx;
  testing::TempDir out;
  // The lists name the live server's address in both, so that their bytes can agree.
  auto exported = testing::ExportContent(live.root(), out.path(), live.base());
  ASSERT_EQ(exported.status, 0) << exported.output;

  const auto requests = FlowRequests();
  const auto answers = Fetch(live.base(), requests);
  ASSERT_EQ(answers.size(), requests.size());
  std::map<std::string, std::string> files = {
      {"maps/maps.php?Version=0.1.0", "maps/maps.php.d/Version=0.1.0"},
      {"maps/maps.php?Version=0.0.9", "maps/maps.php.d/Version=0.0.9"},
      {"maps/maps.php?Version=7.7.7", "maps/maps.php.d/VersionNotMatch"},
      {"maps/maps.php?Version=", "maps/maps.php.d/VersionNotMatch"},
      {"Ads/fill.php?app=a&placement=p", "Ads/fill.php"}};
  for (const Request& r : requests) {
    const net::Response& a = answers.at(r.path);
    ASSERT_TRUE(a.ok) << r.path << ": " << a.error;
    const fs::path file = out.path() / (files.count(r.path) ? files[r.path] : r.path);
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << r.path << ": no file " << file;
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), a.body) << r.path;
  }
  EXPECT_NE(answers.at("maps/maps.php?Version=0.1.0").body.find(",sha256="), std::string::npos);

  if (!testing::HaveNginx()) GTEST_SKIP() << "nginx is not installed (scripts/setup installs it)";
  ASSERT_TRUE(nginx.Start(out.path())) << nginx.log();
  const auto staticAnswers = Fetch(nginx.base(), requests);
  for (const Request& r : requests) {
    ASSERT_TRUE(staticAnswers.count(r.path)) << r.path;
    const net::Response& s = staticAnswers.at(r.path);
    EXPECT_TRUE(s.ok) << r.path << ": " << s.status << " " << s.error;
    EXPECT_EQ(s.body, answers.at(r.path).body) << r.path;
  }
}

}  // namespace
}  // namespace velorand
