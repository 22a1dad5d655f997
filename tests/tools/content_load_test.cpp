#include <gtest/gtest.h>

#include "support/content_server.h"
#include "support/process.h"

namespace velorand {
namespace {

// 200 games at once, each on a connection of its own that it keeps for several list and ad requests
// and then a download: none may fail, and every package must arrive whole with the list's hash.
TEST(ContentLoadTest, TwoHundredGamesAtOnceLoseNoRequestAndNoDownload) {
  testing::ContentServer server({{"harbour", "بندر", "1", testing::PackageBytes(200000, 1)},
                                 {"hills", "تپه‌ها", "1", testing::PackageBytes(150000, 2)}});
  ASSERT_FALSE(server.base().empty()) << server.log();
  std::ofstream(server.root() / "Ads" / "ads.json") << R"({"rewards": []})";
  auto r = testing::RunShell(std::string(VELORAND_TEST_CONTENT_LOAD) + " --base " + server.base() +
                             " --clients 200 --lists 8 --downloads 2 --seconds 120");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("ours_failed=0"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace velorand
