// A save damaged in every row still starts the game: into the city, and into the garage with every
// car on its turntable list, exactly as a fresh save does.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/process.h"

namespace velorand {
namespace {

using testing::RunVelorand;
using testing::TempDir;

std::string Tour(const TempDir& data) {
  return "--headless --script " + std::string(VELORAND_TEST_SOURCE_DIR) +
         "/tours/first-playable.tour --seconds 20 --print-scene --seed 1 --data-dir " + data.path().string();
}

// The "objects=" count of --print-scene.
int ObjectCount(const std::string& output) {
  size_t at = output.find("objects=");
  return at == std::string::npos ? -1 : std::stoi(output.substr(at + 8));
}

void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

TEST(DamagedSaveTest, EveryRowGarbageStillReachesTheCityAndTheGarageWithAllCars) {
  TempDir clean, damaged;
  auto fresh = RunVelorand(Tour(clean));
  ASSERT_EQ(fresh.status, 0) << fresh.output;

  // The game's own save after a full tour, then the keys the start reads first written as texts
  // that are no number and no boolean, then every row turned to garbage.
  ASSERT_EQ(RunVelorand(Tour(damaged)).status, 0);
  for (const char* key : {"CAR_Selected", "NissanBar", "CAR_0", "Bank", "CAR_0_Ring"}) {
    auto set = RunVelorand("--data-dir " + damaged.path().string() + " prefs set " + key + " string abc");
    ASSERT_EQ(set.status, 0) << set.output;
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((damaged.path() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
  Exec(db, "UPDATE entries SET value = '#not a save value#' WHERE kind = 0 AND length(name) % 2 = 0");
  Exec(db, "UPDATE entries SET value = CAST(value AS TEXT) || '!' WHERE kind = 0");
  Exec(db, "UPDATE entries SET kind = 0, value = x'ff00' WHERE kind <> 0");
  sqlite3_close(db);

  auto run = RunVelorand(Tour(damaged));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Scene \"City_v2\" loaded"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("scene=Garage "), std::string::npos) << run.output;
  EXPECT_EQ(ObjectCount(run.output), ObjectCount(fresh.output))
      << "the garage built the same, every car included";
  EXPECT_NE(run.output.find("save entry \"CAR_Selected\" cannot be read"), std::string::npos) << run.output;
}

TEST(DamagedSaveTest, AFileThatIsNoDatabaseIsMovedAsideAndTheNewSaveWorks) {
  TempDir data;
  const auto file = data.path() / "prefs.sqlite3";
  std::ofstream(file) << std::string(4096, 'x');
  auto run = RunVelorand("--headless --seconds 6 --data-dir " + data.path().string());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("moved it to"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("notice:"), std::string::npos) << "the fresh save can be written\n" << run.output;
  int movedAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data.path()))
    if (entry.path().filename().string().find(".broken-") != std::string::npos) {
      ++movedAside;
      EXPECT_EQ(std::filesystem::file_size(entry.path()), 4096u) << "kept as it was";
    }
  EXPECT_EQ(movedAside, 1);
  EXPECT_EQ(RunVelorand("--data-dir " + data.path().string() + " prefs get CameraFar float").output, "500\n");
}

}  // namespace
}  // namespace velorand
