#include "platform/input/bindings.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/input/input.h"

namespace velorand::input {
namespace {

using D = BindingDevice;

// The process-wide bindings and input, fresh for each test and put back after it.
class BindingsTest : public ::testing::Test {
 protected:
  BindingsTest() { Reset(); }
  ~BindingsTest() override { Reset(); }
  static void Reset() {
    Bindings::Current().ResetToDefaults();
    Input::State().Reset();
  }
  // Holds `key` for one frame and says which of `actions` are pressed.
  static std::vector<std::string> PressedBy(const std::string& key, std::vector<std::string> actions) {
    InputState& in = Input::State();
    in.BeginFrame(1 / 60.0f);
    in.SetKey(key, true);
    std::vector<std::string> pressed;
    for (const std::string& a : actions)
      if (in.Button(a) && in.ButtonDown(a)) pressed.push_back(a);
    in.SetKey(key, false);
    return pressed;
  }
  static std::vector<std::string> Keys(std::string_view action) {
    return Bindings::Current().Find(action)->keys;
  }
};

TEST_F(BindingsTest, AMovedActionAnswersItsNewKeyAloneAndTheOtherTableKeepsTheOldOne) {
  RebindResult r = Bindings::Current().Rebind("Handbrake", D::kKeyboard, "B");
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(r.swappedWith, "");
  EXPECT_EQ(PressedBy("B", {"Handbrake", "Jump"}), std::vector<std::string>{"Handbrake"});
  // Space still jumps on foot: only the driving action moved.
  EXPECT_EQ(PressedBy("Space", {"Handbrake", "Jump"}), std::vector<std::string>{"Jump"});
  EXPECT_EQ(PressedBy("Gamepad A", {"Handbrake"}), std::vector<std::string>{"Handbrake"})
      << "the pad is apart";
}

struct TakenCase {
  const char* action;
  BindingDevice device;
  const char* key;
  const char* swappedWith;                                     // "" for no swap
  std::map<std::string, std::vector<std::string>> afterwards;  // action -> its keys of the device
};

TEST_F(BindingsTest, AKeyAlreadyTakenInTheSameTableIsSwappedAndElsewhereShared) {
  const TakenCase cases[] = {
      {"Handbrake",
       D::kKeyboard,
       "H",
       "Horn",
       {{"Handbrake", {"H"}}, {"Horn", {"Space"}}, {"Jump", {"Space"}}}},
      // Q is gear down when driving and the roll on foot: only the driving one gives it up.
      {"Handbrake",
       D::kKeyboard,
       "Q",
       "GearDown",
       {{"Handbrake", {"Q"}}, {"GearDown", {"Space"}}, {"Roll", {"Q"}}}},
      {"Jump",
       D::kKeyboard,
       "C",
       "Crouch",
       {{"Jump", {"C"}}, {"Crouch", {"Space"}}, {"Handbrake", {"Space"}}}},
      // A key both tables use, taken by an action of both: each gives it up.
      {"EnterExit",
       D::kKeyboard,
       "Space",
       "Handbrake",
       {{"EnterExit", {"Space"}}, {"Handbrake", {"F"}}, {"Jump", {"F"}}}},
      // The mouse button of the shot stays whatever key the shot moves to.
      {"Fire1", D::kKeyboard, "K", "", {{"Fire1", {"K", "mouse 0"}}}},
      {"Nitro", D::kGamepad, "Gamepad X", "", {{"Nitro", {"Gamepad X"}}, {"Roll", {"Gamepad X"}}}},
      {"Run", D::kGamepad, "Gamepad X", "Roll", {{"Run", {"Gamepad X"}}, {"Roll", {"Gamepad B"}}}},
  };
  for (const TakenCase& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " -> " + c.key);
    Bindings::Current().ResetToDefaults();
    RebindResult r = Bindings::Current().Rebind(c.action, c.device, c.key);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.swappedWith, c.swappedWith);
    for (auto& [action, keys] : c.afterwards) {
      const ActionBinding* b = Bindings::Current().Find(action);
      EXPECT_EQ(c.device == D::kKeyboard ? b->keys : b->pad, keys) << action;
    }
    EXPECT_TRUE(Bindings::Current().Consistent());
  }
}

TEST_F(BindingsTest, KeysTheInterfaceOwnsAndTheFixedPauseAreRefused) {
  const std::tuple<const char*, BindingDevice, const char*> refused[] = {
      {"Handbrake", D::kKeyboard, "Escape"},
      {"Handbrake", D::kKeyboard, "mouse 0"},
      {"Handbrake", D::kKeyboard, "Gamepad A"},
      {"Handbrake", D::kGamepad, "B"},
      {"Handbrake", D::kGamepad, "Gamepad Start"},
      {"Handbrake", D::kKeyboard, "NoSuchKey"},
      {"Pause", D::kKeyboard, "P"},
      {"NoSuchAction", D::kKeyboard, "P"},
  };
  for (auto& [action, device, key] : refused) {
    EXPECT_FALSE(Bindings::Current().Rebind(action, device, key).changed) << action << " " << key;
  }
  EXPECT_EQ(Keys("Handbrake"), std::vector<std::string>{"Space"});
  EXPECT_EQ(Keys("Pause"), std::vector<std::string>{"Escape"});
}

TEST_F(BindingsTest, MovingTheMovementKeysMovesTheAxes) {
  Bindings::Current().Rebind("Forward", D::kKeyboard, "I");  // takes the engine key, which gets W
  InputState& in = Input::State();
  in.SetKey("I", true);
  EXPECT_FLOAT_EQ(in.AxisRaw("Vertical"), 1);
  in.SetKey("I", false);
  in.SetKey("W", true);
  EXPECT_FLOAT_EQ(in.AxisRaw("Vertical"), 0);
  EXPECT_TRUE(in.Button("Engine"));
}

using Stored = std::map<std::pair<std::string, BindingDevice>, std::string>;

TEST_F(BindingsTest, AStoredSetIsTakenWholeOrNotAtAll) {
  const std::pair<Stored, bool> cases[] = {
      {{{{"Handbrake", D::kKeyboard}, "H"}, {{"Horn", D::kKeyboard}, "Space"}}, true},  // a swap, stored
      {{{{"Handbrake", D::kKeyboard}, "B,N"}}, true},
      {{{{"Handbrake", D::kKeyboard}, "H"}}, false},  // the horn's key too: two actions on it
      {{{{"Handbrake", D::kKeyboard}, "Banana"}}, false},
      {{{{"Handbrake", D::kKeyboard}, "Escape"}}, false},
      {{{{"Handbrake", D::kKeyboard}, "B,"}}, false},
      {{{{"Handbrake", D::kKeyboard}, "B,N,M,K,O"}}, false},
      {{{{"Handbrake", D::kGamepad}, "Space"}}, false},
      {{{{"Pause", D::kKeyboard}, "P"}}, true},  // ignored: the pause key never moves
  };
  for (auto& [stored, accepted] : cases) {
    Bindings::Current().ResetToDefaults();
    Bindings::Current().Rebind("Nitro", D::kKeyboard, "N");  // a set in force before the load
    const bool ok = Bindings::Current().RestoreAll([&](std::string_view action, BindingDevice d) {
      auto it = stored.find({std::string(action), d});
      return it == stored.end() ? std::string() : it->second;
    });
    EXPECT_EQ(ok, accepted) << stored.begin()->second;
    if (!accepted) {
      EXPECT_EQ(Keys("Nitro"), std::vector<std::string>{"Left Shift"}) << "defaults";
    }
    EXPECT_EQ(Keys("Pause"), std::vector<std::string>{"Escape"});
    EXPECT_TRUE(Bindings::Current().Consistent());
  }
  EXPECT_EQ(Bindings::Current().StoredText("Handbrake", D::kKeyboard), "Space");
}

}  // namespace
}  // namespace velorand::input
