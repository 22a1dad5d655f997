/*
 * Loads the city, opens its customization panel and works it by clicking named buttons, then
 * compares what is shown, what the car does and what the preferences hold. The fixture's
 * constructor gets the city past its opening screens, and Open() then brings up the panel. A
 * category is entered through the button "Category" plus its name and left through
 * "BackToButtons"; "CloseCustomizeButton" leaves the panel altogether. The per-car keys of DATA
 * are the state that the tests and the panel share: tests write them to set up a case and read
 * them to see what a click stored.
 */
#include <gtest/gtest.h>

#include "content/scenes/scene_registry.h"
#include "game/city/horn.h"
#include "game/customization/customizeation_v3.h"
#include "game/customization/tuning_handler.h"
#include "game/shell/data.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/ui/color_picker.h"
#include "support/ui_clicks.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

using game::DATA;
using velorand::testing::ClickObject;

// The city with its customization panel open, driven through the on-screen buttons.
class CustomizePanelTest : public velorand::testing::WorldTest {
 protected:
  // The order matters: the scenes are registered before one is loaded by name, and the car and the
  // tuning handler are looked up last, once the city has run and its two opening buttons are
  // clicked. Either lookup may come back null.
  CustomizePanelTest() {
    RegisterScenes(world.scenes());
    world.System<ui::EventSystem>().readInput = false;
    world.scenes().LoadScene("City_v2");
    Step(1, 0.0f);
    Step(2);
    RunFor(2.2f);  // the cover lifts; the panel finds the car
    ClickObject(world, "StartTheGame");
    ClickObject(world, "OkIAgree");
    Step();
    car = car::CarSceneManager::Instance().activePlayerVehicle();
    tuning = world.FindObjectOfType<game::TuningHandler>();
  }
  // Find gives null for a hidden object as well as for one that does not exist, so a misspelt name
  // reads as "hidden".
  bool Shown(const std::string& name) { return world.Find(name) != nullptr; }
  void Open() {
    ClickObject(world, "CustomizeButton");
    Step();
  }

  // As a member it is constructed before the constructor's body runs, so the preference store is
  // there when the scene loads.
  prefs::PreferenceStore store;
  car::CarController* car = nullptr;
  Ref<game::TuningHandler> tuning;
};

// Walks all the categories in one session, so each must also leave the panel and the car fit for
// the next. One round is: enter, check at once, wait, go back, check at once, wait, check again.
TEST_F(CustomizePanelTest, EveryCategoryOpensItsPanelAndBackReturnsToTheList) {
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(tuning);
  EXPECT_EQ(tuning->CarSelection.get(), car->gameObject().GetComponent<game::Customizeation_V3>());
  DATA::SetInt("CAR_0_Decals", 1);  // so the decal colour category may be opened
  Open();
  EXPECT_TRUE(Shown("CustomizePanel"));
  EXPECT_FALSE(Shown("TouchDrivingControls")) << "the driving controls hide";
  // The top row would show beside the panel: customise again, pause, garage, get out.
  const char* topRow[] = {"CustomizeButton",    "StopGameButton", "GarageButton",
                          "WhereIsMyCarButton", "GetInOutButton", "GadgetButtons"};
  for (const char* name : topRow)
    EXPECT_FALSE(Shown(name)) << name << " hides while the panel is open";
  EXPECT_TRUE(Shown("CustomizeButtons"));
  EXPECT_TRUE(Shown("BackToGarage"));
  EXPECT_FALSE(Shown("BackToButtons"));

  // The flags say how a category departs from the plain case: interior ones show Back and the list
  // only after a delay, headLights ones flip the lights while open, and engine ones have the
  // engine running.
  struct Case {
    const char* category;
    bool interior, headLights, engine;
  };
  const Case cases[] = {
      {"BodyColor", false, false, false},     {"Ring", false, false, false},
      {"Spoiler", false, false, false},       {"FarmoonCover", true, false, false},
      {"Pelak", false, false, false},         {"Horn", false, false, false},
      {"RimColor", false, false, false},      {"SpoilerColor", false, false, false},
      {"InteriorColor", true, false, false},  {"WindowColor", false, false, false},
      {"Suspension", false, false, false},    {"HeadLightColor", false, true, false},
      {"HeadLightTimer", false, true, false}, {"Decal", false, false, false},
      {"DecalColor", false, false, false},    {"Egzoz", false, false, true},
      {"BehindWindow", false, false, false},  {"BokselBand", false, false, false},
      {"Hood", false, false, false},          {"Roof", false, false, false},
      {"PolicyLight", false, false, false},   {"PolicySiren", false, false, false},
      {"NeonLight", false, false, false},     {"GhabPelak", false, false, false},
      {"InstallDoodza", false, false, false}, {"DoodzaColor", false, false, false},
      {"EmojiDashboard", true, false, false}, {"AvizAyneh", true, false, false},
  };
  // A category added to the handler without a row here stops the test before the loop.
  ASSERT_EQ(std::size(cases), size_t(game::TuningHandler::kCategoryCount));
  for (const Case& c : cases) {
    const std::string name = c.category;
    // Without this an engine left running by an earlier row, such as Egzoz, would be taken for the
    // work of this one.
    car->KillEngine();
    // The expectation is relative: if the lights are off here, HeadLightColor must turn them on
    // and Ring must leave them off.
    const bool lightsBefore = car->headLightsOn;
    ASSERT_TRUE(ClickObject(world, "Category" + name)) << name;
    EXPECT_TRUE(Shown(name + "Panel")) << name;
    EXPECT_FALSE(Shown("CustomizeButtons")) << name;
    EXPECT_FALSE(Shown("BackToGarage")) << name;
    // FarmoonCover, an interior category, expects no Back button here and finds it after the wait
    // below; Ring expects it already.
    EXPECT_EQ(Shown("BackToButtons"), !c.interior) << name << ": an interior category shows Back later";
    EXPECT_EQ(tuning->isInterior, c.interior) << name;
    EXPECT_EQ(car->headLightsOn, c.headLights ? !lightsBefore : lightsBefore) << name;
    EXPECT_EQ(tuning->isHeadLightOn, c.headLights) << name;
    EXPECT_EQ(car->engineRunning, c.engine) << name;
    // Just over the 0.1 s delay, so that an interior category's Back button is there to be clicked
    // next.
    RunFor(0.12f);
    EXPECT_TRUE(Shown("BackToButtons")) << name;

    ASSERT_TRUE(ClickObject(world, "BackToButtons")) << name;
    EXPECT_FALSE(Shown(name + "Panel")) << name;
    EXPECT_FALSE(Shown("BackToButtons")) << name;
    EXPECT_EQ(Shown("CustomizeButtons"), !c.interior) << name << ": the list comes back after 0.1 s";
    EXPECT_EQ(Shown("BackToGarage"), !c.interior) << name;
    EXPECT_EQ(car->headLightsOn, lightsBefore) << name << ": Back switches the head lights off again";
    EXPECT_FALSE(tuning->isInterior) << name;
    RunFor(0.12f);
    EXPECT_TRUE(Shown("CustomizeButtons")) << name;
    EXPECT_TRUE(Shown("BackToGarage")) << name;
  }

  ClickObject(world, "CloseCustomizeButton");
  Step();
  EXPECT_FALSE(Shown("CustomizePanel"));
  EXPECT_TRUE(Shown("TouchDrivingControls"));
  for (const char* name : topRow)
    EXPECT_TRUE(Shown(name)) << name << " is back once the panel closes";
}

// DecalNext moves the stored decal from 0 to 1, which is what unlocks the colour category. The
// button pointer taken at the start is read again at the end, so the list has to keep its buttons
// while a category is open.
TEST_F(CustomizePanelTest, TheDecalColourOpensOnceADecalIsChosen) {
  DATA::SetInt("CAR_0_Decals", 0);
  Open();
  auto* decalColor = world.Find("CategoryDecalColor")->GetComponent<ui::Button>();
  EXPECT_FALSE(decalColor->interactable());
  ClickObject(world, "CategoryDecal");
  Step();
  ClickObject(world, "DecalNext");
  EXPECT_EQ(DATA::GetInt("CAR_0_Decals"), 1);
  ClickObject(world, "BackToButtons");
  EXPECT_TRUE(decalColor->interactable());
}

TEST_F(CustomizePanelTest, LeavingAColourWithoutBuyingPutsTheSavedColourBack) {
  auto* look = car->gameObject().GetComponent<game::Customizeation_V3>();
  ASSERT_NE(look, nullptr);
  ASSERT_FALSE(look->BodyRendrers.empty());
  // Goes through the renderer on each call instead of keeping the material, so the check still
  // holds if the car is given another material.
  auto bodyColour = [&] { return look->BodyRendrers[0]->material()->color(); };
  // Taken before the panel opens, so that no preview can have touched it.
  const Color saved = bodyColour();
  Open();
  ClickObject(world, "CategoryBodyColor");
  Step();
  auto* picker = world.Find("BodyColorPicker")->GetComponent<ui::ColorPicker>();
  picker->SetColor({0, 1, 0, 1}, true);
  Step(2);
  EXPECT_EQ(bodyColour(), Color(0, 1, 0, 1)) << "the car shows the colour being chosen";
  ClickObject(world, "BackToButtons");
  EXPECT_EQ(bodyColour(), saved);
}

// Runs in four stages: set the timer and flasher in the panel, switch the lights on with L and
// watch the beams alternate, switch them off and see both stay dark, then reopen the category and
// count the flips of its preview.
TEST_F(CustomizePanelTest, TheTimedHeadLightsFlashOnTheRoadOnceTheLKeySwitchesTheLightsOn) {
  Open();
  ClickObject(world, "CategoryHeadLightTimer");
  Step();
  ClickObject(world, "OnOrOffTimer");
  ClickObject(world, "Flasher");
  ASSERT_NE(DATA::GetInt("CAR_0_HeadLightTimerActive0"), 0);
  ASSERT_TRUE(DATA::GetBool("CAR_0_HeadLightFlasher0"));
  // The time windows below are chosen around this 0.2 s period; change them together.
  DATA::SetFloat("CAR_0_HeadLightTimerDuration", 0.2f);
  ClickObject(world, "BackToButtons");
  ClickObject(world, "CloseCustomizeButton");
  Step();
  ASSERT_FALSE(car->headLightsOn) << "leaving the category switched the lights off again";

  auto* look = car->gameObject().GetComponent<game::Customizeation_V3>();
  GameObject& one = look->HeadLight1->gameObject();
  GameObject& two = look->HeadLight2->gameObject();
  // One frame with the key's edge, as the game's frame loop gives it.
  auto pressL = [&] {
    // The new frame begins before the key changes, so the press is seen as an edge in one step
    // only. The release gets its own frame, which makes the next pressL() a fresh press.
    Input::State().BeginFrame(1.0f / 60);
    Input::State().SetKey("L", true);
    Step();
    Input::State().BeginFrame(1.0f / 60);
    Input::State().SetKey("L", false);
    Step();
  };
  Input::State().Reset();
  pressL();
  ASSERT_TRUE(car->headLightsOn);
  // 0.25 s is longer than the 0.2 s period, so sampling starts after the first change.
  RunFor(0.25f);  // the first period: both beams, as the switch shows them
  int firstOnly = 0, secondOnly = 0;
  // Twelve samples 0.1 s apart span 1.2 s, or six periods, enough for each beam to have its turn.
  for (int i = 0; i < 12; ++i) {
    RunFor(0.1f);
    EXPECT_NE(one.activeSelf(), two.activeSelf()) << "the flasher shows one beam at a time";
    (one.activeSelf() ? firstOnly : secondOnly) += 1;
  }
  EXPECT_GT(firstOnly, 0);
  EXPECT_GT(secondOnly, 0) << "the beams take turns";

  pressL();
  // More than two periods: a timer still running would have lit a beam again by now.
  RunFor(0.5f);
  EXPECT_FALSE(one.activeSelf() || two.activeSelf()) << "with the lights off the timer stops";

  // Back in the timer's category the item previews the flashing alone: the car's own timer waits, or
  // the two would flip the beams at twice the period.
  Open();
  ClickObject(world, "CategoryHeadLightTimer");
  // Entering the category switched the lights on by itself, with no press of L.
  ASSERT_TRUE(car->headLightsOn);
  int flips = 0;
  bool last = one.activeSelf();
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    flips += one.activeSelf() != last;
    last = one.activeSelf();
  }
  // At sixty frames a second the 120 steps last 2 s, which is ten periods of 0.2 s. Two timers at
  // work would give about twice that count.
  EXPECT_GE(flips, 8);
  EXPECT_LE(flips, 11) << "one flip every 0.2 s";
}

TEST_F(CustomizePanelTest, BothHornButtonsSoundTheHornChosenInThePanel) {
  ASSERT_TRUE(tuning->Hornn);
  ASSERT_TRUE(tuning->Hornn1) << "the touch panel's horn is the second one";
  EXPECT_NE(tuning->Hornn.get(), tuning->Hornn1.get());
  // A touch screen shows the driving panel that holds the second horn.
  struct Touch {
    // Set and cleared by an object's lifetime, so touch support is switched off again even when an
    // ASSERT leaves the test early.
    Touch() { Input::State().SetTouchSupported(true); }
    ~Touch() { Input::State().SetTouchSupported(false); }
  } touch;
  Step();
  ASSERT_TRUE(tuning->Hornn1->gameObject().activeInHierarchy());
  Open();
  ClickObject(world, "CategoryHorn");
  Step();
  ClickObject(world, "HornNext");
  ClickObject(world, "HornNext");
  ClickObject(world, "BackToButtons");
  ClickObject(world, "CloseCustomizeButton");
  Step();
  const int chosen = DATA::GetInt("CAR_0_Horn");
  // Two presses of HornNext from a stored 0 give 2. It is an ASSERT because the value indexes
  // Horns below.
  ASSERT_EQ(chosen, 2);
  for (const Ref<game::Horn>* horn : {&tuning->Hornn, &tuning->Hornn1}) {
    (*horn)->PointerDown();
    auto* source = (*horn)->gameObject().GetComponent<audio::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip(), (*horn)->Horns[chosen]) << (*horn)->gameObject().name;
    EXPECT_TRUE(source->isPlaying()) << (*horn)->gameObject().name;
  }
}

TEST_F(CustomizePanelTest, OnTheRoadTooTheCategoriesAModelCannotTakeStayShut) {
  struct Case {
    int car;
    bool spoiler, exhaust;  // the spoiler, spoiler colour and roof categories; the exhaust's
  };
  for (const Case& c : {Case{13, false, true}, Case{23, true, false}, Case{0, true, true}}) {
    // The car standing in the city stays the same; only the stored selection changes, so the panel
    // must take its limits from that. For car 13 the first three categories stay shut and Egzoz
    // opens.
    DATA::SetInt("CAR_Selected", c.car);
    Open();
    const std::pair<const char*, bool> categories[] = {
        {"Spoiler", c.spoiler}, {"SpoilerColor", c.spoiler}, {"Roof", c.spoiler}, {"Egzoz", c.exhaust}};
    for (auto [name, opens] : categories) {
      ClickObject(world, std::string("Category") + name);
      EXPECT_EQ(Shown(std::string(name) + "Panel"), opens) << "car " << c.car << " " << name;
      if (opens) ClickObject(world, "BackToButtons");
      // Gives the list its 0.1 s to return before the next category is clicked.
      RunFor(0.12f);
    }
    ClickObject(world, "CloseCustomizeButton");
    Step();
  }
}

}  // namespace
}  // namespace velorand::content
