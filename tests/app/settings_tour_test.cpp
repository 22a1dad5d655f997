#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "game/settings/control_remap.h"
#include "game/shell/data.h"
#include "platform/prefs/preference_store.h"
#include "support/process.h"

namespace velorand {
namespace {

using game::DATA;

// Runs a tour from a fresh data folder and gives the metres the player's car drove in its last city.
int RunTour(const std::string& tour, testing::TempDir& data, std::string* output = nullptr) {
  auto r = testing::RunVelorand("--headless --seed 1 --seconds 25 --print-scene --script " + tour +
                                " --data-dir " + data.path().string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("no visible interface object"), std::string::npos) << r.output;
  if (output) *output = r.output;
  int metres = -1;
  static const std::regex drove("Player car drove ([0-9]+) m");
  for (std::sregex_iterator it(r.output.begin(), r.output.end(), drove), end; it != end; ++it)
    metres = std::stoi((*it)[1]);
  return metres;
}

// The settings tour chooses in every tab of the window it opens from the garage and moves the
// handbrake to K; the store holds every choice afterwards, and K brakes the car in the city. The same
// tour pulling Space instead (the handbrake's old key, now free on the road) shows what K did.
TEST(SettingsTourTest, EveryChoiceIsStoredAndTheMovedHandbrakeKeyBrakesTheCar) {
  const std::string tour = std::string(VELORAND_TEST_SOURCE_DIR) + "/tours/settings.tour";
  testing::TempDir data, control;
  std::string output;
  const int braked = RunTour(tour, data, &output);
  EXPECT_NE(output.find("scene=City_v2"), std::string::npos) << output;

  std::ifstream in(tour);
  std::stringstream text;
  text << in.rdbuf();
  std::string withSpace =
      std::regex_replace(text.str(), std::regex(R"((^|\n)(2[0-9.]+) key K )"), "$1$2 key Space ");
  const auto controlTour = control.path() / "space.tour";
  std::ofstream(controlTour) << withSpace;
  const int coasted = RunTour(controlTour.string(), control);
  EXPECT_GT(braked, 5) << "the car drove before it braked";
  EXPECT_LT(braked * 1.4, coasted) << "K pulls the handbrake; Space no longer does";

  prefs::PreferenceStore store(data.path() / "prefs.sqlite3", prefs::OpenMode::kReadOnly);
  const std::pair<const char*, int> ints[] = {
      {"Graphic", 0}, {"TrafficState", 1}, {"TrafficMuch", 25}, {"DamageState", 1}};
  for (auto& [key, value] : ints)
    EXPECT_EQ(DATA::GetInt(key), value) << key;
  for (const char* key : {"MenuVol", "EffectVol", "MusicVol"})
    EXPECT_NEAR(DATA::GetFloat(key), 0.5f, 0.02f) << key;
  EXPECT_EQ(DATA::GetString(game::BindingKey("Handbrake", input::BindingDevice::kKeyboard)), "K");
  EXPECT_FALSE(DATA::Exist(game::BindingKey("Jump", input::BindingDevice::kKeyboard)));
}

}  // namespace
}  // namespace velorand
