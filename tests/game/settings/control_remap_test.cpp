/*
 * Rebinds actions through the Controller tab's list and checks the result in the row's label, in
 * the saved entries and in the live bindings. A rebinding starts with a click on a key or with
 * BeginRebind(), then waits until a simulated press is taken, ignored or treated as giving up.
 * Build() has to come first, as it fills in the window and the list the other helpers use.
 * Bindings and input state are shared by the whole process, so the fixture resets them before and
 * after a test.
 */
#include "game/settings/control_remap.h"

#include <gtest/gtest.h>

#include "content/scenes/settings_panel.h"
#include "game/settings/settings.h"
#include "game/shell/data.h"
#include "platform/input/input.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui_factory.h"
#include "support/ui_clicks.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

using input::BindingDevice;
using input::Bindings;

// The Controller tab's list of keys, in the settings window, on a memory save.
class ControlRemapTest : public testing::WorldTest {
 protected:
  ControlRemapTest() {
    Bindings::Current().ResetToDefaults();
    Input::State().Reset();
  }
  ~ControlRemapTest() override {
    Bindings::Current().ResetToDefaults();
    Input::State().Reset();
  }
  void Build() {
    GameObject& canvas = ui::CreateCanvas(world, "Canvas");
    settings = &content::BuildSettingsPanel(world, canvas);
    Step();
    settings->Open();
    Step();
    testing::ClickObject(world, "ControllerTab");
    Step();
    // Looked up after the tab is open; tests reach the list through this reference.
    remap = world.FindObjectOfType<ControlRemap>();
  }
  // Presses and releases a key over two frames, each with its edge, as the game's frame loop has them.
  void Press(const std::string& key) {
    for (bool down : {true, false}) {
      // The frame begins before the key changes, so the change belongs to the frame that Step()
      // then runs.
      Input::State().BeginFrame(1.0f / 60);
      Input::State().SetKey(key, down);
      Step();
    }
    // Opens a frame without a key change, so a later Step() does not run in the frame of the
    // release.
    Input::State().BeginFrame(1.0f / 60);
  }
  void ClickKeyOf(const std::string& action) {
    auto* rect = world.Find("Bind_" + action)
                     ->transform()
                     .Find("Key_" + action)
                     ->gameObject()
                     .GetComponent<ui::RectTransform>();
    // The click goes to a screen position, so the layout must be up to date before the rectangle
    // is read.
    world.System<ui::UiSystem>().LayoutAll();
    world.System<ui::EventSystem>().Click(rect->screenRect().center());
    Step();
  }
  // The device is the prefix of the child's name: "Key" for the keyboard column, "Pad" for the
  // gamepad one.
  std::string Shown(const std::string& action, const char* device) {
    GameObject* row = world.Find("Bind_" + action);
    return row->transform()
        .Find(std::string(device) + "_" + action)
        ->Find("Text")
        ->gameObject()
        .GetComponent<ui::Label>()
        ->text;
  }

  prefs::PreferenceStore store;
  Ref<Settings> settings;
  Ref<ControlRemap> remap;
};

TEST_F(ControlRemapTest, PressingAnActionAndThenAKeyMovesItStoresItAndListsIt) {
  Build();
  ASSERT_TRUE(remap);
  EXPECT_EQ(Shown("Handbrake", "Key"), "Space");
  ClickKeyOf("Handbrake");
  EXPECT_TRUE(remap->waiting());
  Press("B");
  EXPECT_FALSE(remap->waiting());
  EXPECT_EQ(Shown("Handbrake", "Key"), "B");
  EXPECT_EQ(DATA::GetString(BindingKey("Handbrake", BindingDevice::kKeyboard)), "B");
  EXPECT_FALSE(DATA::Exist(BindingKey("Horn", BindingDevice::kKeyboard)))
      << "unchanged actions store nothing";

  // The next scene's start (a restart of the game) puts the stored binding back.
  Bindings::Current().ResetToDefaults();
  // The live binding was just reset to Space, so the B found next can come from nothing but the
  // store.
  LoadStoredBindings();
  EXPECT_EQ(Bindings::Current().Find("Handbrake")->keys, std::vector<std::string>{"B"});
}

TEST_F(ControlRemapTest, AKeyAnotherActionHoldsIsSwappedAndTheMessageSaysSo) {
  Build();
  remap->BeginRebind("Handbrake", BindingDevice::kKeyboard);
  // H is the Horn's default key, so Handbrake takes H and Horn receives the Space that Handbrake
  // gave up.
  Press("H");
  EXPECT_EQ(Shown("Handbrake", "Key"), "H");
  EXPECT_EQ(Shown("Horn", "Key"), "Space");
  EXPECT_NE(remap->Message->text.find(ActionTitle("Horn")), std::string::npos) << remap->Message->text;
  // A swap changes two actions, and the one the player did not pick must be stored as well, or a
  // restart would leave both on one key.
  EXPECT_EQ(DATA::GetString(BindingKey("Horn", BindingDevice::kKeyboard)), "Space");

  // Escape gives up a waiting rebinding; a click on the interface does not count as a key.
  remap->BeginRebind("Horn", BindingDevice::kKeyboard);
  Press("mouse 0");
  EXPECT_TRUE(remap->waiting());
  Press("Escape");
  EXPECT_FALSE(remap->waiting());
  EXPECT_EQ(Shown("Horn", "Key"), "Space");

  testing::ClickObject(world, "ResetBindings");
  Step();
  EXPECT_EQ(Shown("Handbrake", "Key"), "Space");
  EXPECT_EQ(Shown("Horn", "Key"), "H");
  // Resetting leaves an entry holding the default key.
  EXPECT_EQ(DATA::GetString(BindingKey("Handbrake", BindingDevice::kKeyboard)), "Space");
}

TEST_F(ControlRemapTest, EscapeGivesUpAWaitingRebindingFirstAndThenClosesTheWindowBackToWhereItOpened) {
  Build();
  GameObject& pauseMenu = world.CreateObject("PauseMenu");
  // Starts hidden, so finding it active at the end shows that closing the window brought it back.
  pauseMenu.SetActive(false);
  settings->ReturnTo = &pauseMenu;
  remap->BeginRebind("Horn", BindingDevice::kKeyboard);
  Press("Escape");
  EXPECT_FALSE(remap->waiting());
  EXPECT_TRUE(settings->isOpen()) << "that Escape was the list's";
  Press("Escape");
  EXPECT_FALSE(settings->isOpen());
  EXPECT_TRUE(pauseMenu.activeSelf());
}

TEST_F(ControlRemapTest, AGamepadRowTakesOnlyGamepadButtons) {
  Build();
  remap->BeginRebind("Nitro", BindingDevice::kGamepad);
  Press("K");
  EXPECT_TRUE(remap->waiting()) << "a keyboard key is not for the pad's column";
  Press("Gamepad X");
  // The label leaves out the "Gamepad" part of the button's name.
  EXPECT_EQ(Shown("Nitro", "Pad"), "X");
  // The two columns are separate bindings: the keyboard key stays as it was.
  EXPECT_EQ(Shown("Nitro", "Key"), "Left Shift");
}

}  // namespace
}  // namespace velorand::game
