#include <gtest/gtest.h>

#include <memory>

#include "platform/packages/car/car_enter_exit.h"
#include "platform/packages/car/car_fixture.h"

namespace velorand::testing {
namespace {

// Stands for the character's walking controller: enabled on foot, disabled in the car.
class Walking : public Component {};

// A character on a flat ground, the interface switcher and the manager, wired as a city wires them.
struct Driver {
  Ref<GameObject> player, onFootUi, carUi;
  Ref<Walking> walking;
  Ref<car::CharacterUiCanvas> canvas;
  Ref<car::CarEnterExitManager> manager;
  std::shared_ptr<int> exits = std::make_shared<int>(0);

  explicit Driver(World& world) {
    GameObject& p = world.CreateObject("Character");
    p.AddComponent<Rigidbody>();
    auto& capsule = p.AddComponent<CapsuleCollider>();
    capsule.center = {0, 0.9f, 0};
    walking = &p.AddComponent<Walking>();
    player = &p;
    onFootUi = &world.CreateObject("OnFootUi");
    carUi = &world.CreateObject("CarUi");
    GameObject& m = world.CreateObject("CarEnterExit");
    canvas = &m.AddComponent<car::CharacterUiCanvas>();
    canvas->onFootUi = {onFootUi};
    canvas->carUi = {carUi};
    manager = &m.AddComponent<car::CarEnterExitManager>();
    manager->player = &p;
    manager->canvas = canvas;
    manager->onFootComponents = {Ref<Component>(*walking)};
    manager->onExited.AddListener([n = exits](car::CarController&) { ++*n; });
  }
};

using CarEnterExitTest = CarTest;

// A car destroyed during play with the player at the wheel puts the character down beside it, alive
// and walking, and the manager can take it into another car; a scene change still takes the seated
// character along with everything else.
TEST_F(CarEnterExitTest, ACarDestroyedWithThePlayerInsidePutsTheCharacterDownAlive) {
  Driver d(world);
  car::CarController& c = DrivingCar({10, 0, 20}, {}, 90);
  Steps(5);
  d.manager->SeatIn(c);
  Steps(2);
  ASSERT_TRUE(d.player->transform().IsChildOf(c.transform()));
  const Vector3 carAt = c.transform().position();

  world.Destroy(c.gameObject());
  Steps(1);
  ASSERT_TRUE(d.player) << "the seated character went down with the car";
  EXPECT_EQ(d.player->transform().parent(), nullptr);
  EXPECT_TRUE(d.player->activeInHierarchy());
  EXPECT_FALSE(d.manager->inCar);
  EXPECT_FALSE(d.manager->car);
  EXPECT_EQ(*d.exits, 1);
  EXPECT_TRUE(d.walking->enabled());
  EXPECT_FALSE(d.player->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_TRUE(d.onFootUi->activeSelf());
  EXPECT_FALSE(d.carUi->activeSelf());
  Vector3 at = d.player->transform().position();
  EXPECT_NEAR(Vector3::Distance({at.x, 0, at.z}, {carAt.x, 0, carAt.z}), 1.5f, 0.5f) << "beside the car";
  EXPECT_NEAR(at.y, 0, 0.3f) << "on the ground";
  EXPECT_NEAR(d.player->transform().up().y, 1, 1e-3f) << "upright";

  car::CarController& next = DrivingCar({-10, 0, 0});
  Steps(2);
  d.manager->SeatIn(next);
  EXPECT_TRUE(d.manager->inCar);
  EXPECT_TRUE(d.player->transform().IsChildOf(next.transform()));
}

TEST_F(CarEnterExitTest, ASceneChangeTakesTheSeatedCharacterWithIt) {
  Ref<GameObject> player;
  // The character first and the manager last, as a city that places its car after the character: a
  // scene change meets the car while the manager still stands.
  world.scenes().RegisterScene("Street", [&](World& w) {
    GameObject& p = w.CreateObject("Character");
    player = &p;
    auto prefab = car::MakeCarTemplate("car", {});
    car::CarController* c = car::SpawnCar(*prefab, {0, 0, 0}, {}, false, true, true);
    auto& manager = w.CreateObject("CarEnterExit").AddComponent<car::CarEnterExitManager>();
    manager.player = &p;
    manager.SeatIn(*c);
  });
  world.scenes().RegisterScene("Empty", [](World&) {});
  world.scenes().LoadScene("Street");
  Steps(3);
  ASSERT_TRUE(player);
  world.scenes().LoadScene("Empty");
  Steps(3);
  EXPECT_FALSE(player) << "nothing of the old scene is left behind";
}

}  // namespace
}  // namespace velorand::testing
