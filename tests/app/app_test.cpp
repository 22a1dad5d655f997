/*
 * Runs the game's binary and judges it from outside, by its exit status, its printed output and
 * what it leaves on disk. The first tests cover the command line: a short good run, refused
 * arguments and the help text. The next ones play a scripted tour with a fixed seed and either
 * read the log or compare the state hash of two runs. Runs that need a data folder get a temporary
 * one, so no save carries over between them. The tests that open a window skip themselves when
 * DISPLAY is not set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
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
  // One second asked for has to come out as 60 frames, so a change to the headless frame rate
  // shows up here.
  EXPECT_NE(r.output.find("frames=60"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::exists(data.path() / "logs" / "velorand.log"));
}

TEST(AppTest, BadCommandLinesExitWithStatusTwo) {
  TempDir data;
  std::ofstream(data.path() / "bad.script") << "1 key W sideways\n";
  const std::string dir = " --data-dir " + data.path().string();
  // Each pair holds the arguments and a piece of the message they must produce. "nan" and "inf"
  // are there because the standard number parsers accept both, so turning them down takes a check
  // beyond parsing.
  const std::pair<std::string, std::string> cases[] = {
      {"--bogus", "unknown option"},
      {"--seconds soon", "--seconds needs a number"},
      {"--headless --scene Nowhere", "no scene named 'Nowhere'"},
      {"--headless --script " + (data.path() / "bad.script").string(), "line 1"},
      {"frobnicate", "unknown command"},
      {"--headless --seconds nan", "--seconds needs a number"},
      {"--headless --seconds inf", "--seconds needs a number"},
      {"--headless --script " + data.path().string(), "is a folder"},
  };
  for (auto& [args, message] : cases) {
    auto r = RunVelorand(args + dir);
    // Status 2 stands for a refused command line; a folder in use or an absent display ends with 1
    // in the other tests.
    EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find(message), std::string::npos) << args << "\n" << r.output;
  }
  // Refused before anything is written: a data folder that is not there stays not there.
  const std::filesystem::path missing = data.path() / "missing";
  // The parent folder exists and can be written, so a run that tried to create "missing" would
  // succeed and be noticed.
  const std::pair<std::string, std::string> untouched[] = {
      {"--headless --scene Nowhere", "no scene named 'Nowhere'"},
      {"--headless --seconds inf", "--seconds needs a number"},
      {"prefs list", "no data folder"},
      {"prefs get Bank int", "no data folder"},
  };
  for (auto& [args, message] : untouched) {
    auto r = RunVelorand("--data-dir " + missing.string() + " " + args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find(message), std::string::npos) << args << "\n" << r.output;
    EXPECT_FALSE(std::filesystem::exists(missing)) << args;
  }
  // The quotes pass an argument that is present but empty, which is a different case from leaving
  // the folder out.
  auto empty = RunVelorand("--headless --seconds 1 --data-dir ''");
  EXPECT_EQ(empty.status, 2) << empty.output;
  EXPECT_NE(empty.output.find("--data-dir needs a folder"), std::string::npos) << empty.output;
}

TEST(AppTest, HelpListsTheOptions) {
  auto r = RunVelorand("--help");
  EXPECT_EQ(r.status, 0);
  // Only the option names are looked for, so the wording and order of the help text can change
  // freely.
  for (const char* option : {"--headless", "--seconds", "--scene", "--data-dir", "--seed", "--script",
                             "--screenshot", "--print-scene", "--fixed-frames", "--gles"})
    EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace velorand

namespace velorand {
namespace {

TEST(AppTest, FirstPlayableTourDrivesTheCityAndEndsInTheGarage) {
  testing::TempDir data;
  auto r = testing::RunVelorand("--headless --script " + std::string(VELORAND_TEST_SOURCE_DIR) +
                                "/tours/first-playable.tour --seconds 20 --print-scene --seed 1 --data-dir " +
                                data.path().string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Scene \"City_v2\" loaded"), std::string::npos) << r.output;
  // The trailing space makes the name match whole, so a longer scene name beginning with "Garage"
  // does not count.
  EXPECT_NE(r.output.find("scene=Garage "), std::string::npos) << r.output;
  size_t at = r.output.find("Player car drove ");
  // This must stop the test: with npos, at + 17 would wrap round to 16 and the number would be
  // read from unrelated text.
  ASSERT_NE(at, std::string::npos) << r.output;
  // "Player car drove " is 17 characters long, so the text starts at the number and stoi stops at
  // the first character after it: "Player car drove 142" gives 142.
  EXPECT_GT(std::stoi(r.output.substr(at + 17)), 100) << r.output;
}

}  // namespace
}  // namespace velorand

namespace velorand {
namespace {

TEST(AppTest, TheTourEndsInTheSameStateOnEveryRunWithOneSeed) {
  auto run = [] {
    // A new folder for each call, or the second run would start from the save the first one left.
    testing::TempDir data;
    auto r = testing::RunVelorand(
        "--headless --script " + std::string(VELORAND_TEST_SOURCE_DIR) +
        "/tours/first-playable.tour --seconds 20 --state-hash --seed 1 --data-dir " + data.path().string());
    // An ASSERT would not compile here, because it returns nothing and the lambda returns a
    // string.
    EXPECT_EQ(r.status, 0) << r.output;
    size_t at = r.output.find("state-hash=");
    // The label is 11 characters long and the 16 after it are the hash in hex.
    return at == std::string::npos ? std::string("none") : r.output.substr(at + 11, 16);
  };
  const std::string first = run();
  // Catches a run without a hash: "none" holds letters that are not hex digits, while two runs
  // both giving "none" would pass the comparison below.
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
  EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace velorand

namespace velorand {
namespace {

TEST(AppTest, AWindowedRunOnFixedFramesEndsAsTheHeadlessOne) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test starts one)";
  auto run = [](const std::string& mode) {
    testing::TempDir data;
    auto r = testing::RunVelorand(mode + " --script " + std::string(VELORAND_TEST_SOURCE_DIR) +
                                  "/tours/first-playable.tour --seconds 8 --state-hash --seed 1 --data-dir " +
                                  data.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
    size_t at = r.output.find("state-hash=");
    return at == std::string::npos ? std::string("none") : r.output.substr(at + 11, 16);
  };
  const std::string headless = run("--headless");
  // Without this, two runs that both printed no hash would count as equal.
  EXPECT_NE(headless, "none");
  EXPECT_EQ(run("--fixed-frames"), headless) << "the drawing time must not reach the simulation";
}

// A phone draws through OpenGL ES 3.0: --gles asks for that context, and the game draws through it.
TEST(AppTest, TheGlesOptionDrawsThroughAnEsContext) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test starts one)";
  for (bool gles : {false, true}) {
    testing::TempDir data;
    // VELORAND_GLES is removed so that the option alone decides between the two runs, and SDL's
    // dummy audio driver spares them a sound device.
    auto r = testing::RunShell("env -u VELORAND_GLES SDL_AUDIODRIVER=dummy " + testing::VelorandBinary() +
                               (gles ? " --gles" : "") + " --fixed-frames --seconds 1 --data-dir " +
                               data.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
    // The plain run expects "OpenGL ES" to be absent, which output with no renderer line at all
    // would also satisfy.
    EXPECT_NE(r.output.find("renderer: "), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("renderer: OpenGL ES") != std::string::npos, gles) << r.output;
  }
}

}  // namespace
}  // namespace velorand
