/*
 * Covers what surrounds the driving itself: spawning and player registration, checking of
 * definitions, body damage, lights and wheel poses, and the chase camera's handling of obstacles.
 * The tests change a car or its surroundings, step the world so that components can react, then
 * read the resulting state. The scene manager is a shared instance that holds the active player
 * car, and both the registration test and the camera test go through it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/packages/car/car_camera.h"
#include "platform/packages/car/car_fixture.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/car/deformable_mesh.h"

namespace velorand::testing {
namespace {

using CarPackageTest = CarTest;

TEST_F(CarPackageTest, SpawnedCarIsOnShowUntilRegisteredAsThePlayers) {
  auto prefab = car::MakeCarTemplate("8", {});
  car::CarController* shown = car::SpawnCar(*prefab, {0, 0, 0}, {});
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->gameObject().name, "8(Clone)");
  EXPECT_FALSE(shown->canControl);
  EXPECT_FALSE(shown->engineRunning);
  ASSERT_TRUE(shown->hoodCamera);
  EXPECT_EQ(shown->hoodCamera->gameObject().name, "HoodCamera");
  auto& scene = car::CarSceneManager::Instance();
  EXPECT_EQ(scene.activePlayerVehicle(), nullptr);

  // The throttle stays down from here through the registration, so the car moving off afterwards
  // is due to registering it and not to a new input.
  shown->throttleInput = 1;
  Seconds(2);
  EXPECT_LT(shown->speed, 0.5f);

  scene.RegisterPlayerVehicle(*shown, true, true);
  EXPECT_EQ(scene.activePlayerVehicle(), shown);
  Seconds(2);
  EXPECT_GT(shown->speed, 20);

  scene.DeRegisterPlayerVehicle();
  EXPECT_EQ(scene.activePlayerVehicle(), nullptr);

  // A car placed by plain instantiation registers itself when its template asks for it.
  auto cityCar = car::MakeCarTemplate(
      "city", {}, [](GameObject&, car::CarController& c) { c.registerAsPlayerVehicle = true; });
  GameObject& placed = world.Instantiate(*cityCar, {20, 0, 0}, {});
  // The placed car is looked up only after a step, which gives it the chance to register itself.
  Steps(1);
  EXPECT_EQ(scene.activePlayerVehicle(), placed.GetComponent<car::CarController>());
  EXPECT_TRUE(scene.activePlayerVehicle()->engineRunning);
  world.Destroy(placed);
  // Destroying the active car must also clear it from the scene manager, so that no pointer to a
  // dead car is handed out.
  Steps(1);
  EXPECT_EQ(scene.activePlayerVehicle(), nullptr);
}

TEST_F(CarPackageTest, ADefinitionOutOfRangeFallsBackToTheDefaults) {
  // Each bad field is replaced by the default and named in the log; the rest stay.
  const car::CarDefinition defaults;
  struct Case {
    const char* named;
    void (*spoil)(car::CarDefinition&);
    float (*read)(const car::CarDefinition&);
    float expected;
  };
  // The rows cover a negative value, a share above 1 and a NaN. NaN compares false with every
  // number, so a check made only of "too small" and "too large" tests would let it through.
  const Case cases[] = {
      {"mass", [](car::CarDefinition& d) { d.mass = -5; }, [](const car::CarDefinition& d) { return d.mass; },
       defaults.mass},
      {"front brake share", [](car::CarDefinition& d) { d.frontBrakeShare = 1.5f; },
       [](const car::CarDefinition& d) { return d.frontBrakeShare; }, defaults.frontBrakeShare},
      {"air drag", [](car::CarDefinition& d) { d.airDrag = std::nanf(""); },
       [](const car::CarDefinition& d) { return d.airDrag; }, defaults.airDrag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    car::CarDefinition d;
    // An unspoiled field set away from the other values, to show that one bad field does not reset
    // the whole definition.
    d.maxspeed = 123;
    c.spoil(d);
    logLines.clear();
    car::CarDefinition checked = car::Checked(d);
    EXPECT_EQ(c.read(checked), c.expected);
    EXPECT_EQ(checked.maxspeed, 123);
    // An assertion that ends the test, because the next line reads the first entry. Exactly one
    // line also shows that the good fields were not reported.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find(c.named), std::string::npos) << logLines[0];
  }
}

TEST_F(CarPackageTest, ImpactDentsTheBodyWhereItHitsAndRepairUndoesIt) {
  // A wall across the road; two cars drive into it, one with damage off.
  GameObject& wall = world.CreateObject("wall");
  wall.transform().SetPosition({0, 1, 30});
  wall.AddComponent<BoxCollider>().size = {40, 2, 1};

  struct Case {
    bool damage;
    bool dented;
  };
  const Case cases[] = {{true, true}, {false, false}};
  std::vector<car::CarController*> cars;
  std::vector<car::DeformableMesh*> meshes;
  float x = -10;
  for (const Case& c : cases) {
    // The cars stand at x = 0 and x = 10, both within the wall, which spans -20 to 20.
    car::CarController& car = DrivingCar({x += 10, 0, 0});
    car.useDamage = c.damage;
    // The body's skin: a grid over the front and the back faces of the body box.
    auto& mesh = car.transform().Find("Body")->gameObject().AddComponent<car::DeformableMesh>();
    // Two faces of 7 by 5 points make 70 vertices. The loop limits sit just above 0.9 and 1.5 so
    // that float steps of 0.3 adding up slightly high do not drop the last row.
    std::vector<Vector3> skin;
    for (float z : {-2.2f, 2.2f})
      for (float vx = -0.9f; vx <= 0.91f; vx += 0.3f)
        for (float vy = 0.3f; vy <= 1.51f; vy += 0.3f)
          skin.push_back({vx, vy, z});
    mesh.SetVertices(skin);
    car.throttleInput = 1;
    cars.push_back(&car);
    meshes.push_back(&mesh);
  }
  Seconds(4);  // about 60 km/h at the wall
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].damage ? "damage on" : "damage off");
    car::DeformableMesh& mesh = *meshes[i];
    EXPECT_EQ(mesh.deformed(), cases[i].dented);
    float front = 0, back = 0;
    for (size_t v = 0; v < mesh.vertices().size(); ++v) {
      // Positive when a vertex has moved backwards: from z = 2.2 to 2.0 is a push of 0.2. The sign
      // of the original z decides whether it counts for the front or the back.
      float push = mesh.originalVertices()[v].z - mesh.vertices()[v].z;
      (mesh.originalVertices()[v].z > 0 ? front : back) =
          std::max(push, mesh.originalVertices()[v].z > 0 ? front : back);
    }
    if (cases[i].dented) {
      EXPECT_GT(front, 0.05f);  // pushed in, backwards
      // The small margin is for rounding; a dent is otherwise capped at maxDeformation.
      EXPECT_LE(front, cars[i]->maxDeformation + 1e-4f);
    } else {
      EXPECT_EQ(front, 0);
    }
    EXPECT_EQ(back, 0);  // the tail was not hit
  }
  long before = meshes[0]->version();
  // A one-shot request: the car carries out the repair and clears the flag itself, within one
  // step.
  cars[0]->repairNow = true;
  Steps(1);
  EXPECT_FALSE(cars[0]->repairNow);
  EXPECT_FALSE(meshes[0]->deformed());
  // Compared exactly, so the repair must put back the original positions and not merely come close
  // to them.
  EXPECT_EQ(meshes[0]->vertices(), meshes[0]->originalVertices());
  EXPECT_GT(meshes[0]->version(), before);
}

TEST_F(CarPackageTest, LightsFlameAndWheelsFollowTheController) {
  car::CarController& car = DrivingCar();
  GameObject& beam = world.CreateObject("beam", &car.transform());
  GameObject& flame = world.CreateObject("flame", &car.transform());
  car.headLights.push_back(&beam);
  car.exhaustFlames.push_back(&flame);
  car.SetHeadLights(false);
  Steps(1);
  EXPECT_FALSE(beam.activeSelf());
  EXPECT_FALSE(flame.activeSelf());
  car.ToggleHeadLights();
  car.SetExhaustFlame(true);
  car.SetFrontCamber(-5);
  car.steerInput = 1;
  Seconds(1);
  EXPECT_TRUE(beam.activeSelf());
  EXPECT_TRUE(flame.activeSelf());
  beam.SetActive(false);  // a flasher dims one beam while the lights stay on
  Steps(2);
  EXPECT_FALSE(beam.activeSelf()) << "a lamp hidden while the switch is on stays hidden";
  car.ToggleHeadLights();
  // A step follows each toggle, so an update runs with the lights off before they come on again.
  Steps(1);
  car.ToggleHeadLights();
  Steps(1);
  EXPECT_TRUE(beam.activeSelf()) << "switching off and on again brings it back";
  // The front wheels are turned right; the left one leans its top in, towards the car.
  Transform& left = car.FrontLeftWheel->transform();
  // Local rotation keeps the car's own heading out of it. The dot product is the sine of the
  // steering angle, so 0.3 asks for more than about 17 degrees.
  EXPECT_GT(Vector3::Dot(left.localRotation() * Vector3::Forward(), Vector3::Right()), 0.3f);
  EXPECT_LT((left.localRotation() * Vector3::Right()).y, -0.05f);  // axle down towards the car
  // The wheel hangs below its mount by the current spring length: a mount at 0.6 with a length of
  // 0.25 puts it at 0.35.
  EXPECT_NEAR(left.localPosition().y,
              car.FrontLeftWheel->mountPoint().y - car.FrontLeftWheel->suspensionLength(), 1e-3f);
}

}  // namespace
// A wall, a pole, a passing car and a person between the car and the chase camera's place behind
// it pull the camera in front of them; a trigger does not.
TEST_F(CarPackageTest, ChaseCameraKeepsOutOfWallsPolesCarsAndPeopleButNotTriggers) {
  car::CarController& car = DrivingCar({0, 0.6f, 0});
  car::CarSceneManager::Instance().RegisterPlayerVehicle(car);
  auto& camera = world.CreateObject("camera").AddComponent<car::CarCamera>();
  Steps(5);
  // The undisturbed distance, measured before any obstacle exists; the trigger case is compared
  // with it.
  const float free = Vector3::Distance(camera.transform().position(), car.transform().position());
  struct Case {
    const char* what;
    Vector3 size;
    bool movable;
    bool trigger;
    bool blocks;
  };
  const Case cases[] = {{"wall", {10, 6, 0.4f}, false, false, true},
                        {"pole", {0.2f, 8, 0.2f}, false, false, true},
                        {"car", {2, 1.5f, 4}, true, false, true},
                        {"person", {0.5f, 1.8f, 0.4f}, true, false, true},
                        {"trigger", {4, 4, 4}, false, true, false}};
  for (const Case& c : cases) {
    GameObject& thing = world.CreateObject(c.what);
    thing.transform().SetPosition({0.05f, 1.5f, -3.5f});  // half way to the camera's place
    auto& box = thing.AddComponent<BoxCollider>();
    box.size = c.size;
    box.isTrigger = c.trigger;
    // Kinematic, so the thing keeps its place in the air instead of falling or being pushed aside.
    if (c.movable) thing.AddComponent<Rigidbody>().SetKinematic(true);
    Steps(20);
    const Vector3 at = camera.transform().position();
    if (c.blocks) {
      // The bound is the face nearest the car: -3.3 for the wall, but -1.5 for the 4 m long car.
      EXPECT_GT(at.z, -3.5f + c.size.z / 2) << "in front of the " << c.what;
    } else {
      EXPECT_NEAR(Vector3::Distance(at, car.transform().position()), free, 0.5f) << c.what;
    }
    world.Destroy(thing);
    // Gives the camera 1.2 s to ease back out, so that the next case starts from its free place
    // and not from the last obstacle.
    Steps(60);
  }
}

}  // namespace velorand::testing
