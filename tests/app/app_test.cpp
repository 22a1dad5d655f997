#include <gtest/gtest.h>

#include <fstream>

#include "support/process.h"

namespace velorand {
namespace {

using testing::RunVelorand;
using testing::TempDir;

TEST(AppTest, HeadlessRunEndsAfterItsSecondsAndPrintsTheScene) {
  TempDir data;
  auto r = RunVelorand("--headless --seconds 1 --print-scene --seed 3 --data-dir " + data.path().string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("scene=Intro objects="), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("frames=60"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::exists(data.path() / "logs" / "velorand.log"));
}

TEST(AppTest, BadCommandLinesExitWithStatusTwo) {
  TempDir data;
  std::ofstream(data.path() / "bad.script") << "1 key W sideways\n";
  const std::string dir = " --data-dir " + data.path().string();
  const std::pair<std::string, std::string> cases[] = {
      {"--bogus", "unknown option"},
      {"--seconds soon", "--seconds needs a number"},
      {"--headless --scene Nowhere", "no scene named 'Nowhere'"},
      {"--headless --script " + (data.path() / "bad.script").string(), "line 1"},
      {"frobnicate", "unknown command"},
  };
  for (auto& [args, message] : cases) {
    auto r = RunVelorand(args + dir);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find(message), std::string::npos) << args << "\n" << r.output;
  }
}

TEST(AppTest, HelpListsTheOptions) {
  auto r = RunVelorand("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--headless", "--seconds", "--scene", "--data-dir", "--seed", "--script",
                             "--screenshot", "--print-scene"})
    EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace velorand
