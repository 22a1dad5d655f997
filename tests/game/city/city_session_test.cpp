/*
 * Checks what happens around a session in the city: finding a far or near car, the first-run hint,
 * placing the car chosen in the menu, pausing, and the cover shown at start-up. Each test builds
 * its small scene by hand on a flat ground, sets public fields in place of an editor, and then
 * runs frames. Stored choices go through PlayerPrefs, and the rounds with nothing stored come
 * first in their loops, because a value once written stays for the following rounds. Several tests
 * run a single frame of zero length, which lets components start without using up any of their
 * waiting time.
 */
#include <gtest/gtest.h>

#include "game/city/city_session.h"
#include "game/city/city_start.h"
#include "game/city/light_bar.h"
#include "game/shell/scene_flow.h"
#include "platform/packages/car/car_builder.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/graphic.h"
#include "platform/ui/modal.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/widgets.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

class CitySessionTest : public testing::WorldTest {
 protected:
  CitySessionTest() {
    GameObject& ground = world.CreateObject("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {2000, 1, 2000};
  }

  // A player's car at a place, registered as the active player vehicle.
  car::CarController& PlayerCar(Vector3 at) {
    // Static, so the template is built once and shared by the tests and rounds that spawn from it.
    static TemplateRef sedan = car::MakeCarTemplate("Sedan", car::CarDefinition{});
    car::CarController* car = car::SpawnCar(*sedan, at, Quaternion::Identity(), true, true, true);
    return *car;
  }

  // The save behind PlayerPrefs; a new fixture is made for each test, so stored values do not pass
  // from one test to another.
  prefs::PreferenceStore store;
};

TEST_F(CitySessionTest, FindMyCarBringsAFarCarAndOtherwiseSaysHowFar) {
  struct Case {
    float distance;
    bool moved;
    const char* text;
  };
  const Case cases[] = {{150.0f, false, "ماشین 150 متر، سمت چپ شما"},
                        {150.5f, true, ""},
                        {20.7f, false, "ماشین 20 متر، سمت چپ شما"},
                        {2.5f, false, "ماشین 2 متر"}};  // beside the player: no direction
  for (const Case& c : cases) {
    GameObject& walker = world.CreateObject("Player");
    walker.transform().SetPosition({0, 0, 0});
    // With the walker facing +x, the car on +z is on the left, as the expected texts say.
    walker.transform().SetEulerAngles({0, 90, 0});  // facing +x
    car::CarController& car = PlayerCar({0, 0.2f, c.distance});
    // Puts the car level with the walker after the spawn. At a height of 0.2 the first case would
    // measure about 150.0001 and already count as too far.
    car.transform().SetPosition({0, 0.0f, c.distance});
    GameObject& services = world.CreateObject("CarServices");
    // The car is handed to this component on the same object; FindMyCar is given just the walker,
    // the panel and the text parts.
    services.AddComponent<PolicyLightManager>().PlayerCar = &car;
    auto& find = services.AddComponent<FindMyCar>();
    find.Player = &walker.transform();
    GameObject& panel = world.CreateObject("WhereIsMyCarPanel");
    panel.SetActive(false);
    find.WhereIsMyCarPanel = &panel;
    GameObject& canvas = ui::CreateCanvas(world, "HUD");
    find.WhereIS = &ui::CreateLabel(canvas, "WhereIS", "");
    // These two go before and after the number in the text.
    find.Pish = "ماشین";
    find.Pas = "متر";
    find.FindMyCarPlease();
    if (c.moved) {
      Vector3 p = car.transform().position();
      // The car lands 10 units ahead of the walker, which is +x here, and 3 units up. Its rotation
      // is reset and does not follow the walker's 90 degrees.
      EXPECT_NEAR(p.x, 10, 1e-3) << c.distance;
      EXPECT_NEAR(p.y, 3, 1e-3) << c.distance;
      EXPECT_NEAR(p.z, 0, 1e-3) << c.distance;
      EXPECT_EQ(car.transform().localRotation(), Quaternion::Identity());
      EXPECT_FALSE(panel.activeSelf());
    } else {
      EXPECT_TRUE(panel.activeSelf()) << c.distance;
      EXPECT_EQ(find.WhereIS->text, c.text);
      EXPECT_NEAR(car.transform().position().z, c.distance, 1e-3);
    }
    // The next round creates objects with the same names and another player car, so this round's
    // must be gone first.
    for (GameObject* o : {&walker, &car.gameObject(), &services, &panel, &canvas})
      world.Destroy(*o);
    Step();
  }
}

// Direction is measured against the player's facing and not the world axes: the car at +z is ahead
// at yaw 0, left at 90, behind at 180 and right at -90.
TEST_F(CitySessionTest, TheCarsDirectionIsTakenFromTheWayThePlayerFaces) {
  struct Case {
    float yaw;    // of the player, degrees
    Vector3 car;  // the player stands at the origin
    const char* text;
  };
  const Case cases[] = {
      {0, {0, 0, 40}, "جلوی شما"},     {0, {0, 0, -40}, "پشت سر شما"},
      {0, {40, 0, 5}, "سمت راست شما"}, {0, {-40, 0, -5}, "سمت چپ شما"},
      {90, {40, 0, 0}, "جلوی شما"},    {90, {0, 0, 40}, "سمت چپ شما"},
      {180, {0, 0, 40}, "پشت سر شما"}, {-90, {0, 0, 40}, "سمت راست شما"},
      {0, {3, 30, 20}, "جلوی شما"},  // up a slope: height does not count
  };
  GameObject& player = world.CreateObject("Player");
  for (const Case& c : cases) {
    player.transform().SetEulerAngles({0, c.yaw, 0});
    EXPECT_EQ(RelativeDirectionText(player.transform(), c.car), c.text)
        << c.yaw << " " << c.car.x << "," << c.car.z;
  }
}

TEST_F(CitySessionTest, VehicleHintShowsUntilConfirmed) {
  // -1 stands for no stored value and has to come first, before a round writes the key. Only a
  // stored 1 keeps the hint away; 0 and 2 show it just like a first run.
  for (int stored : {-1, 0, 2, 1}) {
    if (stored >= 0) prefs::PlayerPrefs::SetInt("HintVehicleLocationFirst", stored);
    GameObject& panel = world.CreateObject("HintPanel");
    panel.SetActive(false);
    auto& hint = world.CreateObject("Hint").AddComponent<HintForVehicleLoaction>();
    hint.HintPanel = &panel;
    Step(1, 0.0f);
    EXPECT_EQ(panel.activeSelf(), stored != 1) << "stored " << stored;
    if (stored == 2) {
      hint.OkIAgree();
      EXPECT_FALSE(panel.activeSelf());
      EXPECT_EQ(prefs::PlayerPrefs::GetInt("HintVehicleLocationFirst"), 1);
      prefs::PlayerPrefs::SetInt("HintVehicleLocationFirst", 2);
    }
  }
}

TEST_F(CitySessionTest, SpawnPlacesTheMenuChoiceAtItsSpotNineOnAFirstRun) {
  std::vector<TemplateRef> cars;
  // The names "0" to "18" make the chosen index readable from the name of the placed car.
  for (int i = 0; i < 19; ++i)
    cars.push_back(MakeTemplate(std::to_string(i), [](GameObject&) {}));
  for (int stored : {-1, 4}) {
    if (stored >= 0) prefs::PlayerPrefs::SetInt("CarSelectedByMenu", stored);
    GameObject& spot = world.CreateObject("CarSpawn");
    spot.transform().SetPosition({5, 1, 7});
    spot.AddComponent<SpawnCar>().CARS = cars;
    Step(1, 0.0f);
    const std::string expected = std::to_string(stored < 0 ? 9 : stored) + "(Clone)";
    // The two rounds place different names, 9 and 4, so the first car being left in the world
    // cannot satisfy the second search.
    GameObject* placed = world.Find(expected);
    ASSERT_NE(placed, nullptr) << expected;
    EXPECT_EQ(placed->transform().position(), Vector3(5, 1, 7));
  }
}

TEST_F(CitySessionTest, PauseAndContinueTakeTheCarOnlyOnceItIsKnown) {
  world.scenes().RegisterScene("City_v2", [](World& w) { w.CreateObject("Road"); });
  auto& loading = world.CreateObject("LoadingScreen").AddComponent<LoadingScript>();
  loading.SetEnabled(false);  // only its LoadLevel is used here
  car::CarController& car = PlayerCar({0, 0.5f, 0});
  GameObject& cover = world.CreateObject("FirstInit");
  cover.SetActive(false);
  GameObject& panel = world.CreateObject("StopGamePanel");
  panel.SetActive(false);
  GameObject& canvas = ui::CreateCanvas(world, "HUD");
  auto& session = world.CreateObject("CitySession").AddComponent<StopGame>();
  session.FirstInit = &cover;
  session.StopGamePanel = &panel;
  ui::Button& pauseButton = ui::CreateButton(canvas, "StopGameButton", "توقف");
  session.StopGameButton = &pauseButton.gameObject();
  session.Loading = &loading;
  // A frame of zero length starts the session but leaves the whole 2 s lookup still to run.
  Step(1, 0.0f);
  // The cover was hidden above, so it is the session that shows it on starting.
  EXPECT_TRUE(cover.activeSelf());
  EXPECT_EQ(&session.Loading->gameObject(), &loading.gameObject());

  pauseButton.Press();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(car.canControl) << "no car known yet: only the panel";
  // Continuing must also work while no car is known.
  session.Continuee();
  RunFor(1.9f);
  EXPECT_FALSE(session.PlayerCar) << "the lookup waits 2 s of game time";
  // Brings the total to 2.05 s, just past the lookup.
  RunFor(0.15f);
  ASSERT_EQ(session.PlayerCar.get(), &car);
  session.PauseGame();
  EXPECT_FALSE(car.canControl);
  // Pausing only takes the controls away, so whatever counts game time carries on behind the
  // panel.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "game time runs on";
  session.Continuee();
  EXPECT_TRUE(car.canControl);
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(CitySessionTest, StartUpCoverRemovesItselfAfterTwoSeconds) {
  // Held as a Ref, which turns false once the object is destroyed; a plain reference could not be
  // tested after that.
  Ref<GameObject> cover = &world.CreateObject("FirstInit");
  cover->AddComponent<FirstInitCity>();
  RunFor(1.9f);
  EXPECT_TRUE(cover);
  RunFor(0.2f);
  EXPECT_FALSE(cover);
}

TEST_F(CitySessionTest, StartUpCoverStaysOverAPanelThatOpensUnderIt) {
  GameObject& hud = ui::CreateCanvas(world, "HUD");
  GameObject& cover = ui::CreateUiObject(hud, "FirstInit");
  cover.AddComponent<FirstInitCity>();
  GameObject& welcome = ui::CreateUiObject(hud, "PanelGame");
  welcome.SetActive(false);
  welcome.AddComponent<ui::Modal>();
  ui::CreateUiObject(hud, "Speedometer");  // built after the cover
  Step(1);
  // Of the three children the cover was made first, at index 0, and must have moved itself to the
  // last place, 2.
  EXPECT_EQ(cover.transform().GetSiblingIndex(), 2);
  welcome.SetActive(true);  // an opening panel puts itself last
  // One more frame is enough for the cover to move behind the panel in the list again, so it keeps
  // its place while it lives and not just at start.
  Step(1);
  EXPECT_EQ(cover.transform().GetSiblingIndex(), 2) << "drawn over the welcome panel";
}

}  // namespace
}  // namespace velorand::game
