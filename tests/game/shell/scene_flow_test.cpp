/*
 * Runs the move between the loading screen, the city and the garage, along with the small panels
 * and dialogs around it. The fixture registers the scenes and keeps references to the loading
 * script, its bar and its panel, which later tests use after the Loading scene has given way to
 * the city. Tests of scene changes load "Loading" first and wait for City_v2, because LoadLevel
 * and the scene buttons work through the script created there. Settings pass between the parts
 * through DATA and PlayerPrefs, which the tests write beforehand and read afterwards.
 */
#include <gtest/gtest.h>

#include "game/shell/data.h"
#include "game/shell/scene_flow.h"
#include "game/shell/wallet_dialogs.h"
#include "platform/device/links.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/toast.h"
#include "platform/ui/ui_factory.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

// A world with a memory save and the three scenes of a run: the loading screen, the city, the garage.
class SceneFlowTest : public testing::WorldTest {
 protected:
  SceneFlowTest() {
    // The references are filled when the Loading scene is built, so they are empty until a test
    // loads it. The canvas becomes a child of the loading screen object, so the bar and panel stay
    // with that object when the scene changes.
    world.scenes().RegisterScene("Loading", [this](World& w) {
      GameObject& canvas = ui::CreateCanvas(w, "LoadingCanvas");
      bar = &ui::CreateSlider(canvas, "Bar", 0, 1, 0);
      panel = &ui::CreateUiObject(canvas, "LoadingPanel");
      panel->SetActive(false);
      loading = &w.CreateObject("LoadingScreen").AddComponent<LoadingScript>();
      loading->loadingBar = bar;
      loading->LoadingPanel = panel;
      canvas.transform().SetParent(&loading->transform());
    });
    world.scenes().RegisterScene("City_v2", [](World& w) { w.CreateObject("Road"); });
    world.scenes().RegisterScene("Garage", [](World& w) { w.CreateObject("Turntable"); });
  }

  // Steps until the scene is active, recording the bar and panel of each frame in between.
  void LoadAndWatch(const std::string& scene) {
    barValues.clear();
    // The limit of 20 frames ends the wait when a scene never becomes active, so callers check the
    // active scene themselves. If the scene is active already, no frame runs at all.
    for (int i = 0; i < 20 && world.scenes().activeSceneName() != scene; ++i) {
      // A step of zero seconds advances the load by frames without moving game time.
      Step(1, 0.0f);
      if (panel && panel->activeSelf()) barValues.push_back(bar->value());
    }
  }

  prefs::PreferenceStore store;
  Ref<LoadingScript> loading;
  Ref<ui::Slider> bar;
  Ref<GameObject> panel;
  std::vector<float> barValues;
};

TEST_F(SceneFlowTest, StartWritesTheLaunchSettingsAndLandsInTheCity) {
  // These values differ from what the launch must write, so the checks below fail if Start leaves
  // them alone.
  DATA::SetFloat("CameraFar", 150);
  DATA::SetInt("RaceMode", 0);
  prefs::PlayerPrefs::SetInt("ShowStart", 1);
  world.scenes().LoadScene("Loading");
  LoadAndWatch("City_v2");
  ASSERT_EQ(world.scenes().activeSceneName(), "City_v2");
  EXPECT_NE(world.Find("LoadingScreen"), nullptr) << "the loading screen survives";
  EXPECT_FLOAT_EQ(DATA::GetFloat("CameraFar"), 500);
  EXPECT_EQ(DATA::GetInt("RaceMode"), 1);
  EXPECT_TRUE(DATA::GetBool("SkidMark"));
  EXPECT_EQ(DATA::GetInt("ControlWith"), 2);
  EXPECT_FLOAT_EQ(DATA::GetFloat("NosCharge"), 1);
  // The default of -1 tells a key that was written as 0 from one that is missing.
  EXPECT_EQ(prefs::PlayerPrefs::GetInt("ShowStart", -1), 0);
  // The bar shows progress / 0.9, from the frame the load starts: the loader's 0, 0.3, 0.6 and 0.9 read
  // as empty, a third, two thirds and full.
  const float expected[] = {0, 1.0f / 3, 2.0f / 3, 1};
  ASSERT_EQ(barValues.size(), std::size(expected));
  for (size_t i = 0; i < barValues.size(); ++i)
    EXPECT_NEAR(barValues[i], expected[i], 1e-5) << "frame " << i;
  Step(1, 0.0f);
  EXPECT_FALSE(panel->activeSelf()) << "hidden once the load is done";
}

TEST_F(SceneFlowTest, EverySceneChangeRunsAtNormalSpeedWithTheHeadLightTimerOff) {
  world.scenes().LoadScene("Loading");
  LoadAndWatch("City_v2");
  // The selected car's number is part of the timer key, so with 3 selected the key to clear is
  // CAR_3_HeadLightTimerActive0.
  DATA::SetInt("CAR_Selected", 3);
  DATA::SetInt("CAR_3_HeadLightTimerActive0", 1);
  // A paused game and a coarser physics step stand for what a scene may leave behind; the change
  // must bring back 1 and 0.02.
  Time::SetTimeScale(0);
  Time::SetFixedDeltaTime(0.05f);
  loading->LoadLevel("Garage");
  LoadAndWatch("Garage");
  EXPECT_EQ(world.scenes().activeSceneName(), "Garage");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(DATA::GetInt("CAR_3_HeadLightTimerActive0"), 0);
}

TEST_F(SceneFlowTest, UnknownSceneStaysWhereItIsWithNoPanel) {
  world.scenes().LoadScene("Loading");
  LoadAndWatch("City_v2");
  // The pause gives the reset something to undo, which shows that it happens even though no scene
  // of that name is registered.
  Time::SetTimeScale(0);
  loading->LoadLevel("Nowhere.vexel3d");
  Step(3, 0.0f);
  EXPECT_EQ(world.scenes().activeSceneName(), "City_v2");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the reset happens before the load is tried";
}

TEST_F(SceneFlowTest, SceneButtonsHideTaggedObjectsAndGoThroughTheLoadingScreen) {
  world.scenes().LoadScene("Loading");
  LoadAndWatch("City_v2");
  GameObject& car = world.CreateObject("Car");
  car.tag = "Player";
  GameObject& traffic = world.CreateObject("Traffic");
  traffic.tag = "Destroy";
  auto& toGarage = world.CreateObject("GarageButton").AddComponent<GoToGarage>();
  // One frame lets the new button component start before it is pressed.
  Step(1, 0.0f);
  toGarage.LoadGarage();
  // The objects must be hidden straight after the press, before any frame of the load has run.
  EXPECT_FALSE(car.activeSelf());
  EXPECT_FALSE(traffic.activeSelf());
  LoadAndWatch("Garage");
  EXPECT_EQ(world.scenes().activeSceneName(), "Garage");

  // The way back hides the object given in GarageUI, where the way out found its objects by their
  // tags.
  GameObject& garageUi = world.CreateObject("GarageUI");
  auto& toCity = world.CreateObject("CityButton").AddComponent<GoToCity>();
  toCity.GarageUI = &garageUi;
  Step(1, 0.0f);
  toCity.LoadCity();
  EXPECT_FALSE(garageUi.activeSelf());
  LoadAndWatch("City_v2");
  EXPECT_EQ(world.scenes().activeSceneName(), "City_v2");
}

TEST_F(SceneFlowTest, FirstPlayPanelShowsOncePerRun) {
  world.scenes().LoadScene("Loading");
  LoadAndWatch("City_v2");
  // Builds a new hidden panel with its own component and runs one frame, in which the component
  // decides whether to show it. Each call repeats that decision against the current ShowStart
  // value.
  auto makePanel = [&] {
    GameObject& panelGame = world.CreateObject("PanelGame");
    panelGame.SetActive(false);
    auto& first = world.CreateObject("FirstPlay").AddComponent<ShowPlayFirstGamePanel>();
    first.PanelGame = &panelGame;
    Step(1, 0.0f);
    return &first;
  };
  ShowPlayFirstGamePanel* first = makePanel();
  EXPECT_TRUE(first->PanelGame->activeSelf());
  first->StartTheGame();
  EXPECT_FALSE(first->PanelGame->activeSelf());
  EXPECT_EQ(prefs::PlayerPrefs::GetInt("ShowStart"), 1);
  EXPECT_FALSE(makePanel()->PanelGame->activeSelf()) << "dismissed for the rest of the run";
  // Start puts ShowStart back to 0, so the panel dismissed above may show again. The script can
  // still be called here because the loading screen outlives its scene.
  loading->Start();  // the next launch
  LoadAndWatch("City_v2");
  EXPECT_TRUE(makePanel()->PanelGame->activeSelf());
  first = makePanel();
  first->Rating();
  EXPECT_EQ(device::LastOpenedUrl(), device::StorePageUrl());
}

// The two dialogs differ in one point: the first one's object has the name its hiding looks for,
// while the second one's is called "Purchased" and so stays visible.
TEST_F(SceneFlowTest, WalletNoticesHideByNameOneSecondAfterShow) {
  GameObject& notEnough = world.CreateObject("NotEnoughMoney");
  GameObject& misnamed = world.CreateObject("Purchased");
  notEnough.SetActive(false);
  misnamed.SetActive(false);
  GameObject& services = world.CreateObject("WalletNotices");
  auto& poor = services.AddComponent<NotEnoughMoneyDialog>();
  poor.Dialog = &notEnough;
  auto& bought = services.AddComponent<PurchasedDialog>();
  bought.Dialog = &misnamed;
  Step(1, 0.0f);
  EXPECT_EQ(NotEnoughMoneyDialog::Instance.get(), &poor);
  poor.Show();
  bought.Show();
  RunFor(0.5f);
  poor.Show();  // again while visible: the first call still decides when it goes
  EXPECT_TRUE(notEnough.activeSelf());
  // This makes 1.05 s since the first Show but just 0.55 s since the second. Had the second call
  // restarted the second, the dialog would still be visible.
  RunFor(0.55f);
  EXPECT_FALSE(notEnough.activeSelf());
  EXPECT_TRUE(misnamed.activeSelf()) << "only an object named \"PurchasedDialog\" is hidden";
}

TEST_F(SceneFlowTest, DeveloperModeNeedsAHoldOfMoreThanFiveSeconds) {
  GameObject& devPanel = world.CreateObject("DeveloperPanel");
  devPanel.SetActive(false);
  auto& dev = world.CreateObject("Corner").AddComponent<DeveloperMode>();
  dev.DeveloperPanel = &devPanel;
  dev.PressStarted();
  // Letting go at 4.9 s falls short of the five seconds, and the frames after the release must not
  // complete the hold.
  RunFor(4.9f);
  dev.PressEnded();
  Step(2);
  EXPECT_FALSE(devPanel.activeSelf());
  dev.PressStarted();
  // The panel opens while the corner is still held, as PressEnded is not called in this second
  // try.
  RunFor(5.2f);
  EXPECT_TRUE(devPanel.activeSelf());
  EXPECT_TRUE(DeveloperMode::active());
  EXPECT_EQ(ui::Toast::Showing(), "DEVELOPER MODE ACTIVED !");
}

TEST_F(SceneFlowTest, DeveloperPanelLoadsATypedSceneOrMapName) {
  world.scenes().RegisterScene("harbour.vexel3d", [](World& w) { w.CreateObject("Quay"); });
  world.scenes().LoadScene("Loading");
  LoadAndWatch("City_v2");
  struct Case {
    const char* typed;
    const char* scene;
  };
  // A typed name without a scene of its own is found with ".vexel3d" added, as "harbour" is, while
  // "Garage" loads as typed. Garage stands between the two harbour cases so that the last one
  // needs a real scene change; otherwise LoadAndWatch would return at once and the check would
  // prove nothing.
  for (const Case& c : {Case{"harbour", "harbour.vexel3d"}, Case{"Garage", "Garage"},
                        Case{"harbour.vexel3d", "harbour.vexel3d"}}) {
    auto& panel = world.CreateObject("Panel").AddComponent<DeveloperPanel>();
    panel.typed = c.typed;
    panel.LoadTyped();
    LoadAndWatch(c.scene);
    EXPECT_EQ(world.scenes().activeSceneName(), c.scene) << c.typed;
  }
}

}  // namespace
}  // namespace velorand::game
