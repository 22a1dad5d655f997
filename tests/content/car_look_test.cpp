/*
 * Checks which parts, paint and plates a car shows through its Customizeation_V3 component.
 * CarLookTest spawns a car straight from a template, while GarageLookTest loads the Garage scene
 * and works its panels by simulated clicks. The two meet in the stored keys: a test writes DATA
 * values such as CAR_0_Ring before the car starts, or lets the panels write them, then reads the
 * active objects and material values. Keys therefore have to be set before Spawn or Open, and a
 * car reference has to be fetched again after each Open.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/prefabs/car_catalogue.h"
#include "content/prefabs/car_prefab.h"
#include "content/prefabs/police_car_prefab.h"
#include "content/scenes/scene_registry.h"
#include "game/customization/customizeation_v3.h"
#include "game/customization/shop_items.h"
#include "game/garage/car_selection.h"
#include "game/shell/data.h"
#include "platform/packages/car/car_builder.h"
#include "platform/packages/car/car_controller.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/material.h"
#include "platform/ui/event_system.h"
#include "support/ui_clicks.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

using game::Customizeation_V3;
using game::DATA;

constexpr int kPickup = 21;

// The index of the one active child of a part list, or -1 when none or several are active.
int Shown(const std::vector<Ref<GameObject>>& items) {
  // -1 means both "none found yet" and "no single answer". With items 3 and 7 active, the loop
  // holds 3 when it reaches 7 and gives up with -1. Null entries count as inactive.
  int shown = -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] && items[i]->activeSelf()) {
      if (shown != -1) return -1;
      shown = static_cast<int>(i);
    }
  return shown;
}

// A garage car of the catalogue, as the garage makes it, started.
class CarLookTest : public testing::WorldTest {
 protected:
  // Write the stored keys before calling this: the look is taken up while the car starts, and the
  // two steps here give it time to do so. Each call adds another car at the origin and leaves the
  // earlier ones in the world.
  Customizeation_V3& Spawn(int number, CarRole role = CarRole::kShowroom) {
    templates_.push_back(MakeCarPrefab(GarageCatalogue()[number], std::to_string(number), role));
    car::CarController* car = car::SpawnCar(*templates_.back(), {}, Quaternion::Identity());
    Step(2);
    return *car->gameObject().GetComponent<Customizeation_V3>();
  }

  prefs::PreferenceStore store;
  // Holds a reference to each template until the test ends, as one test may spawn several cars.
  std::vector<TemplateRef> templates_;
};

// Stored choices are indexes into these lists, so the sizes set the valid range: 26 hoods allow 0
// to 25. Car 0 and the pickup are both checked, since each is built from its own catalogue entry.
TEST_F(CarLookTest, EveryCarCarriesEveryVariantOfEveryList) {
  for (int number : {0, kPickup}) {
    Customizeation_V3& look = Spawn(number);
    // The list members are references, so the table has to be used while the car is alive. Two of
    // the four wheels stand for the rims, one front and one rear.
    const struct {
      const char* name;
      const std::vector<Ref<GameObject>>& list;
      size_t count;
    } lists[] = {{"rims", look.FL_RingsArray, 33},      {"rims", look.RR_RingsArray, 33},
                 {"spoilers", look.SpoilersArray, 11},  {"hoods", look.HoodsArray, 26},
                 {"roofs", look.RoofsArray, 13},        {"exhausts", look.EgzozsArray, 11},
                 {"bumpers", look.BokselBandArray, 9},  {"covers", look.CoversArray, 7},
                 {"pendants", look.AvizAynehArray, 16}, {"light bars", look.PolicyLightParentArray, 5},
                 {"cargo bars", look.CargoBarsArray, 3}};
    for (const auto& l : lists)
      EXPECT_EQ(l.list.size(), l.count) << l.name << " of car " << number;
    EXPECT_EQ(look.PelakFrontArray.size(), 8u);
    EXPECT_EQ(look.PelakRearArray.size(), 8u);
    EXPECT_EQ(look.PelakNumbers.size(), 10u);
    EXPECT_EQ(look.PelakAlphabets.size(), 15u);
    EXPECT_EQ(look.PelakTextures.size(), 4u);
    EXPECT_EQ(look.CarDecals.size(), 24u);
    EXPECT_EQ(look.BehindWindowSprites.size(), 20u);
    EXPECT_EQ(look.EmojiTextures.size(), 11u);
    EXPECT_EQ(look.BodyCubeMap.size(), 2u);
    // Variants differ: no two non-empty variants of a list share a mesh.
    for (const auto* list : {&look.HoodsArray, &look.SpoilersArray, &look.RoofsArray, &look.FL_RingsArray}) {
      // A new set for each list: meshes may recur between lists but not within one. Inactive
      // children are included because at most one variant is normally showing. An item without
      // renderers inserts nothing, so empty variants pass however many there are.
      std::set<const render::Mesh*> seen;
      for (const Ref<GameObject>& item : *list)
        for (auto* r : item->GetComponentsInChildren<render::MeshRenderer>(true))
          EXPECT_TRUE(seen.insert(r->mesh.get()).second) << item->name << " of car " << number;
    }
  }
}

// No key is written here, so everything checked is a default value.
TEST_F(CarLookTest, FreshInstallShowsTheStockLook) {
  Customizeation_V3& look = Spawn(0);
  // Rims and exhausts have a separate stock object, and the parent of the variants is switched off
  // while it shows. Spoilers, hoods and cargo bars have no such object: their stock state is item
  // 0 of the list.
  EXPECT_TRUE(look.Default_FL->activeSelf());
  EXPECT_FALSE(look.FL_Tire->activeSelf());
  EXPECT_TRUE(look.Default_Exhust->activeSelf());
  EXPECT_FALSE(look.Egzozs->activeSelf());
  EXPECT_EQ(Shown(look.SpoilersArray), 0);
  EXPECT_EQ(Shown(look.HoodsArray), 0);
  EXPECT_EQ(Shown(look.CargoBarsArray), 0);
  const render::Material& paint = *look.BodyRendrers[0]->material();
  EXPECT_EQ(paint.color(), Color::White()) << "car 0 has no model colour of its own";
  EXPECT_FLOAT_EQ(paint.GetFloat("_ReflectionStrength"), 0.3f);
  EXPECT_EQ(paint.GetCubeMap("_ReflectionMap"), look.BodyCubeMap[0]);
  EXPECT_EQ(paint.GetTexture("_DiffuseMap"), look.CarDecals[0]);
  EXPECT_TRUE(look.PelakFront->gameObject().activeSelf());
  EXPECT_EQ(look.PelakFront->material()->GetTexture("_DiffuseMap"), look.PelakTextures[0]);
  // The third plate slot (index 2) takes a letter and the other seven take digits, each starting
  // from the first texture of its set.
  for (int slot = 0; slot < 8; ++slot) {
    const render::Material& ink = *look.PelakRearArray[slot]->material();
    EXPECT_EQ(ink.color(), Color::Black()) << slot;
    EXPECT_EQ(ink.GetTexture("_MainTex"), slot == 2 ? look.PelakAlphabets[0] : look.PelakNumbers[0]) << slot;
  }
  EXPECT_EQ(look.DashboardRendrers[0]->material()->color(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(look.WindowRendrers[0]->material()->color(), Color(0, 0, 0, 0.5f));
  EXPECT_FALSE(look.Emoji->gameObject().activeSelf());
}

// Most of the stored values are the last index of their list (25 of 26 hoods, 10 of 11 exhausts,
// 15 of 16 pendants, 23 of 24 decals), so an off-by-one in the range would show.
TEST_F(CarLookTest, AStoredLookIsShownAtStartOnCarZeroAndThePickup) {
  for (int number : {0, kPickup}) {
    const std::string car = "CAR_" + std::to_string(number);
    DATA::SetInt("CAR_Selected", number);
    DATA::SetInt(car + "_Ring", 7);
    DATA::SetInt(car + "_Hoods", 25);
    DATA::SetInt(car + "_Egzoz", 10);
    DATA::SetInt(car + "_AvizAyneh", 15);
    // The colour goes with a flag of its own, as the ride height and camber do below, so both keys
    // are written.
    DATA::SetBool(car + "_BodyColored", true);
    DATA::SetColor(car + "_BodyColor", {0.2f, 0.4f, 0.6f, 1});
    DATA::SetInt(car + "_Decals", 23);
    Customizeation_V3& look = Spawn(number);
    EXPECT_FALSE(look.Default_RR->activeSelf());
    EXPECT_TRUE(look.RR_Tire->activeSelf());
    EXPECT_EQ(Shown(look.RR_RingsArray), 7) << "the stored rim, not a rim forced at start";
    EXPECT_EQ(Shown(look.HoodsArray), 25);
    EXPECT_EQ(Shown(look.EgzozsArray), 10);
    EXPECT_FALSE(look.Default_Exhust->activeSelf());
    EXPECT_EQ(Shown(look.AvizAynehArray), 15);
    EXPECT_EQ(look.BodyRendrers[0]->material()->color(), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(look.BodyRendrers[0]->material()->GetTexture("_DiffuseMap"), look.CarDecals[23]);
  }
}

// Only the front height and the rear camber are stored, each with its "Changed" flag. The other
// axle must keep the stock value, which shows that the axles are set independently: the rear
// height stays at 0.5 units and the front camber at 0.
TEST_F(CarLookTest, RideHeightAndCamberReachTheWheels) {
  DATA::SetBool("CAR_0_FrontSuspensionChanged", true);
  DATA::SetFloat("CAR_0_FrontSuspension", 0.2f);
  DATA::SetBool("CAR_0_RearCamberChanged", true);
  DATA::SetFloat("CAR_0_RearCamber", -6);
  Customizeation_V3& look = Spawn(0);
  auto* car = look.gameObject().GetComponent<car::CarController>();
  EXPECT_FLOAT_EQ(car->FrontLeftWheel->suspensionDistance,
                  0.2f * Customizeation_V3::kSuspensionTravelPerUnit);
  EXPECT_FLOAT_EQ(car->RearRightWheel->suspensionDistance, 0.5f * Customizeation_V3::kSuspensionTravelPerUnit)
      << "an unchanged height is the stock one";
  EXPECT_FLOAT_EQ(car->RearLeftWheel->camber, -6);
  EXPECT_FLOAT_EQ(car->FrontLeftWheel->camber, 0);
}

}  // namespace
}  // namespace velorand::content

namespace velorand::content {
namespace {

// The garage scene itself: choices made on the customization panel, the scene loaded again, the same
// look.
class GarageLookTest : public testing::WorldTest {
 protected:
  // The scenes must be registered before Open can load one by name. The event system stops reading
  // input of its own, so real mouse or key state cannot mix with the simulated clicks.
  GarageLookTest() {
    RegisterScenes(world.scenes());
    world.System<ui::EventSystem>().readInput = false;
  }
  // Also serves as a reload when the scene is already open. The run of 2.2 s leaves a margin of
  // 0.2 s over the panel's wait; clicks made sooner would find it without a car.
  void Open() {
    world.scenes().LoadScene("Garage");
    Step(1, 0.0f);
    RunFor(2.2f);  // the panel finds the car 2 s after it starts
  }
  // The step after the click lets panels open or close before the next object is looked up.
  void Click(const std::string& name) {
    testing::ClickObject(world, name);
    Step(1);
  }
  // Looks the car up anew on each call, since a reload replaces the cars and a reference from
  // before it no longer holds.
  Customizeation_V3& OnShow() {
    auto* selection = world.FindObjectOfType<game::CarSelectionV3>();
    return *selection->_spawnedVehicles[selection->selectedIndex]
                ->gameObject()
                .GetComponent<Customizeation_V3>();
  }

  prefs::PreferenceStore store;
};

TEST_F(GarageLookTest, ChoicesOnThePanelsSurviveASceneReloadOnCarZeroAndThePickup) {
  DATA::SetBool("CAR_0", true);
  DATA::SetBool("CAR_21", true);
  // A part stepped back from the stock one wraps to the last: the roof item on car 0; the pickup takes
  // no roof item, so its hood.
  struct Case {
    int number;
    const char* part;  // the category, and the suffix of its key
    int last;
    // A pointer to member, so that one loop body can read a different list for each case through
    // look.*c.items.
    std::vector<Ref<GameObject>> Customizeation_V3::*items;
  };
  const Case cases[] = {{0, "Roof", 12, &Customizeation_V3::RoofsArray},
                        {kPickup, "Hood", 25, &Customizeation_V3::HoodsArray}};
  for (const Case& c : cases) {
    const int number = c.number;
    const std::string part = c.part;
    DATA::SetInt("CAR_Selected", number);
    Open();
    // Stops here if another car is on show, because the clicks below would then change the wrong
    // car's keys.
    ASSERT_EQ(OnShow().gameObject().name, std::to_string(number) + "(Clone)");
    Click("CustomizeVehicle");
    Click("CategoryRing");
    // Three presses from the stock rim go 0, 1, 2, 3. Rims and parts are stored without a buy
    // press, whereas the colour and the plate below need one.
    for (int i = 0; i < 3; ++i)
      Click("RingNext");
    Click("BackToButtons");
    // The part name builds the names of the buttons and the key: "Roof" gives CategoryRoof,
    // RoofPrevious and, with an "s" added, CAR_0_Roofs.
    Click("Category" + part);
    Click(part + "Previous");
    Click("BackToButtons");
    Click("CategoryBodyColor");
    world.FindObjectOfType<game::BodyColorPurchase>()->CUI->SetColor({0.9f, 0.5f, 0.1f, 1});
    Click("Cube1");
    Click("BodyColorBuy");
    Click("BackToButtons");
    Click("CategoryPelak");
    // The slot buttons count from 1, so this is index 2, the letter. One press moves it from the
    // first letter to the second, PelakAlphabets[1].
    Click("PelakSlot3");
    Click("PelakBuy");
    Click("BackToButtons");
    const std::string key = "CAR_" + std::to_string(number);
    EXPECT_EQ(DATA::GetInt(key + "_Ring"), 3);
    EXPECT_EQ(DATA::GetInt(key + "_" + part + "s"), c.last) << number;

    Open();  // a restart of the scene: the look comes back from the store alone
    Customizeation_V3& look = OnShow();
    EXPECT_EQ(Shown(look.FL_RingsArray), 3) << number;
    EXPECT_TRUE(look.RL_Tire->activeSelf()) << number;
    EXPECT_EQ(Shown(look.*c.items), c.last) << number;
    const render::Material& paint = *look.BodyRendrers[0]->material();
    EXPECT_EQ(paint.color(), Color(0.9f, 0.5f, 0.1f, 1)) << number;
    EXPECT_EQ(paint.GetCubeMap("_ReflectionMap"), look.BodyCubeMap[1]) << number;
    EXPECT_EQ(look.PelakFrontArray[2]->material()->GetTexture("_MainTex"), look.PelakAlphabets[1]) << number;
  }
}

TEST_F(GarageLookTest, TheExhaustCategoryLightsTheFlameAndPutsItOutOnLeaving) {
  DATA::SetBool("CAR_0", true);
  DATA::SetInt("CAR_Selected", 0);
  Open();
  car::CarController& car = *OnShow().gameObject().GetComponent<car::CarController>();
  ASSERT_FALSE(car.exhaustFlames.empty());
  GameObject& flame = *car.exhaustFlames[0];
  Click("CustomizeVehicle");
  Click("CategoryEgzoz");
  EXPECT_FALSE(flame.activeSelf());
  // An odd number of presses leaves the flame lit, so the check after leaving the category has
  // something to put out.
  for (bool lit : {true, false, true}) {
    Click("FlamePreview");
    EXPECT_EQ(flame.activeSelf(), lit) << "each press lights or puts out the flame";
  }
  Click("BackToButtons");
  Step();
  EXPECT_FALSE(flame.activeSelf()) << "leaving the category puts it out";
  Click("CategoryEgzoz");
  Click("FlamePreview");
  Click("CloseCustomizeButton");
  Step();
  EXPECT_FALSE(flame.activeSelf()) << "so does closing the panel";
}

TEST_F(GarageLookTest, LeavingByTheGaragesBackButtonPutsTheSavedLookBackAndReopensTheList) {
  DATA::SetBool("CAR_0", true);
  DATA::SetInt("CAR_Selected", 0);
  Open();
  Click("CustomizeVehicle");
  RunFor(2.5f);  // the camera reaches the orbit and shows its back button
  Click("CategoryBodyColor");
  // Changes the preview only: BodyColorBuy is not pressed, so nothing is stored for the car to
  // keep.
  world.FindObjectOfType<game::BodyColorPurchase>()->CUI->SetColor({0.9f, 0.1f, 0.1f, 1});
  Step(2);
  // The same material is read before and after leaving, so the saved look has to be put back on
  // the existing car without a reload.
  const render::Material& paint = *OnShow().BodyRendrers[0]->material();
  ASSERT_EQ(paint.color(), Color(0.9f, 0.1f, 0.1f, 1)) << "the preview shows";
  Click("BackToGaragePos");
  EXPECT_EQ(paint.color(), Color::White()) << "the colour was never saved";
  RunFor(3);
  Click("CustomizeVehicle");
  EXPECT_NE(world.Find("CustomizeButtons"), nullptr) << "the list, not the last category";
  EXPECT_EQ(world.Find("BodyColorPanel"), nullptr);
}

TEST_F(GarageLookTest, TheOverviewButtonsGiveWayToTheCustomizationPanelAndComeBackAfter) {
  DATA::SetBool("CAR_0", true);
  DATA::SetInt("CAR_Selected", 0);
  Open();
  // Find serves as the test of visibility here: a button that is hidden comes back as null.
  const char* overview[] = {"MapsButton", "Select_Day", "Select_Night"};
  for (const char* name : overview)
    ASSERT_NE(world.Find(name), nullptr) << name;
  Click("CustomizeVehicle");
  for (const char* name : overview)
    EXPECT_EQ(world.Find(name), nullptr) << name << " would open over the panel";
  Click("BackToGarage");
  RunFor(3);  // the camera flies home
  for (const char* name : overview)
    EXPECT_NE(world.Find(name), nullptr) << name;
}

// The police car drops the look applier that would choose among the part variants, so it must come
// with the stock look already chosen, not every spoiler, hood and roof item at once.
TEST_F(CarLookTest, ThePoliceCarWearsOneVariantOfEachPartList) {
  templates_.push_back(MakePoliceCarPrefab(StreetGrid{}));
  car::CarController* car = car::SpawnCar(*templates_.back(), {}, Quaternion::Identity());
  ASSERT_NE(car, nullptr);
  Step(2);
  EXPECT_EQ(car->gameObject().GetComponent<Customizeation_V3>(), nullptr);
  Transform* visuals = car->transform().Find("Visuals");
  ASSERT_NE(visuals, nullptr);
  for (const char* name : {"Spoilers", "Hoods", "Roofs", "BokselBands", "Covers", "AvizAyneh",
                           "PolicyLightParent", "CargoBars"}) {
    Transform* list = visuals->Find(name);
    // Some lists hang under the steering wheel instead of directly under the visuals, so that path
    // is tried second.
    if (!list) list = car->transform().Find(std::string("Visuals/SteeringWheel/") + name);
    ASSERT_NE(list, nullptr) << name;
    int shown = 0;
    // Adds 1 for each active child. At most one active, together with child 0 being active, means
    // that exactly the stock variant shows.
    for (int k = 0; k < list->childCount(); ++k)
      shown += list->GetChild(k)->gameObject().activeSelf();
    EXPECT_LE(shown, 1) << name;
    EXPECT_TRUE(list->GetChild(0)->gameObject().activeSelf()) << name;
  }
  // The exhausts work the other way round: the stock one is a separate object, so the whole
  // variant list must be off.
  EXPECT_FALSE(visuals->Find("Egzozs")->gameObject().activeSelf());
  EXPECT_TRUE(visuals->Find("Default_Exhust")->gameObject().activeSelf());
}

}  // namespace
}  // namespace velorand::content
