/*
 * Loads the city with traffic switched on and checks that whatever is centred on the player
 * changes hands when the player leaves the car and again on getting back in. The fixture's
 * constructor sets the traffic, loads the scene, lets it run and looks up the objects the test
 * needs. The test then calls one shared helper while driving, on foot and back in the car, passing
 * the transform that should be the centre. Each stage starts from the state the one before left,
 * so their order matters.
 */
#include <gtest/gtest.h>

#include "content/scenes/scene_registry.h"
#include "game/city/checkpoints.h"
#include "game/city/day_night.h"
#include "game/shell/data.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/minimap/minimap.h"
#include "platform/packages/traffic/traffic_car.h"
#include "platform/packages/traffic/traffic_spawner.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

// Height is dropped, so (0, 50, 0) and (3, 0, 4) are 5 apart. That lets the map camera hang well
// above its target and still count as centred.
float Flat(Vector3 a, Vector3 b) {
  return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

// The city with the traffic of a first run, headless, the player at the wheel.
class CityOnFootFocusTest : public velorand::testing::WorldTest {
 protected:
  CityOnFootFocusTest() {
    RegisterScenes(world.scenes());
    Input::State().Reset();
    // These settings go in before the load so that the scene starts with them. The store member
    // already exists here, since members are constructed before this body runs.
    game::DATA::SetInt("TrafficState", 1);
    game::DATA::SetInt("TrafficMuch", 15);
    game::DATA::SetInt("TrafficDis", 200);
    world.scenes().LoadScene("City_v2");
    Step(1, 0.0f);
    RunFor(2.3f);
    // A lookup may find nothing, and a constructor can't hold fatal assertions, so the test checks
    // all four pointers before using them.
    manager_ = world.FindObjectOfType<car::CarEnterExitManager>();
    car_ = car::CarSceneManager::Instance().activePlayerVehicle();
    map_ = world.FindObjectOfType<minimap::Minimap>();
    traffic_ = world.FindObjectOfType<traffic::TrafficSpawner>();
  }
  ~CityOnFootFocusTest() override { Input::State().Reset(); }

  // Whose arrow the minimap shows, and whether the parked car's own marker is out.
  static bool Shows(GameObject& o, minimap::MarkerIcon icon) {
    // The first marker with this icon decides. An object without one counts as not showing it.
    for (auto* m : o.GetComponents<minimap::MinimapMarker>())
      if (m->icon == icon) return m->visible();
    return false;
  }
  // Everything that keeps the world around the player is on `who`.
  void ExpectWorldAround(Transform& who, const char* what) {
    // A failed ASSERT leaves only this helper: its later checks are skipped, but the calling test
    // goes on.
    GameObject* focus = world.Find("TrafficFocus");
    ASSERT_NE(focus, nullptr);
    EXPECT_LT(Flat(focus->transform().position(), who.position()), 0.5f) << what << ": traffic focus";
    EXPECT_EQ(map_->target.get(), &who) << what << ": minimap";
    EXPECT_LT(Flat(map_->mapCamera()->transform().position(), who.position()), 0.5f)
        << what << ": map centre";
    auto* arrow = world.FindObjectOfType<game::GuideArrow>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_LT(Flat(arrow->transform().position(), who.position()), 0.5f) << what << ": guiding arrow";
    auto* lamps = world.FindObjectOfType<game::ProjectorsCulling>();
    ASSERT_NE(lamps, nullptr);
    EXPECT_EQ(lamps->playerTransform.get(), &who) << what << ": lamp culling";
  }

  prefs::PreferenceStore store;
  car::CarEnterExitManager* manager_ = nullptr;
  car::CarController* car_ = nullptr;
  minimap::Minimap* map_ = nullptr;
  traffic::TrafficSpawner* traffic_ = nullptr;
};

// Out of the car and 300 m up the street, traffic, the minimap, the guiding arrow and the street
// lamps are all around the character and none stays with the parked car; back in the car they
// follow the car again.
TEST_F(CityOnFootFocusTest, OnFootTheWorldFollowsTheCharacterAndNotTheParkedCar) {
  ASSERT_TRUE(manager_ && car_ && map_ && traffic_);
  ASSERT_TRUE(manager_->inCar);
  RunFor(3);
  ExpectWorldAround(car_->transform(), "driving");
  EXPECT_TRUE(Shows(car_->gameObject(), minimap::MarkerIcon::kPlayer));

  ASSERT_TRUE(manager_->GetOut());
  Transform& walker = manager_->player->transform();
  const Vector3 parked = car_->transform().position();
  walker.SetPosition(parked + Vector3{0, 0.5f, 300});
  // Any speed the body still had would carry the character on from the new spot.
  manager_->player->GetComponent<Rigidbody>()->SetVelocity({});
  RunFor(8);
  // Of the 300 m, 10 m are left for drift during the run. A character brought back near the car
  // would make the later checks meaningless.
  ASSERT_GT(Flat(walker.position(), parked), 290.0f);
  ExpectWorldAround(walker, "on foot");
  EXPECT_TRUE(Shows(*manager_->player, minimap::MarkerIcon::kPlayer));
  EXPECT_FALSE(Shows(car_->gameObject(), minimap::MarkerIcon::kPlayer));
  EXPECT_TRUE(Shows(car_->gameObject(), minimap::MarkerIcon::kCar)) << "the parked car can be found";
  int nearWalker = 0, nearCarOnly = 0;
  for (traffic::TrafficCar* c : traffic_->activeCars()) {
    Vector3 p = c->transform().position();
    nearWalker += Flat(p, walker.position()) <= traffic_->maxDistance ? 1 : 0;
    // Counts cars near the parked car that the character's own range can't account for. One 50 m
    // behind the parked car is about 350 m from the character, so it counts if maxDistance is
    // below that.
    nearCarOnly += Flat(p, parked) < 150 && Flat(p, walker.position()) > traffic_->maxDistance ? 1 : 0;
  }
  EXPECT_GE(nearWalker, 10) << "traffic spawns round the character";
  EXPECT_EQ(nearCarOnly, 0) << "and none is kept round the parked car";

  // Puts the character 1.8 m to the car's left, since getting in is tried from beside it.
  walker.SetPosition(parked + car_->transform().right() * -1.8f + Vector3{0, 0.3f, 0});
  Step(2);
  ASSERT_TRUE(manager_->GetIn());
  Step(2);
  ExpectWorldAround(car_->transform(), "back in the car");
  EXPECT_FALSE(Shows(*manager_->player, minimap::MarkerIcon::kPlayer));
}

}  // namespace
}  // namespace velorand::content
