#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/scenes/scene_registry.h"
#include "game/character/third_person_controller.h"
#include "game/city/traffic_control.h"
#include "game/settings/setting_values.h"
#include "game/shell/data.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/traffic/traffic_car.h"
#include "platform/packages/traffic/traffic_spawner.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/mesh_renderer.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

// The city's edge, played headless: flat out in any direction, and whatever gets past the wall.
class CityEdgeTest : public velorand::testing::WorldTest {
 protected:
  CityEdgeTest() {
    RegisterScenes(world.scenes());
    Input::State().Reset();
    world.scenes().LoadScene("City_v2");
    Step(1, 0.0f);
    RunFor(2.3f);  // the session and the reset volume know the car
    car_ = car::CarSceneManager::Instance().activePlayerVehicle();
    start_ = world.Find("CarSpawn")->transform().position();
  }
  ~CityEdgeTest() override { Input::State().Reset(); }

  void Teleport(Vector3 at, float heading) {
    car_->transform().SetPositionAndRotation(at, Quaternion::Euler(0, heading, 0));
    if (Rigidbody* body = car_->rigidbody()) {
      body->SetVelocity({});
      body->SetAngularVelocity({});
    }
  }
  Vector3 CarAt() const { return car_->transform().position(); }

  prefs::PreferenceStore store;
  car::CarController* car_ = nullptr;
  Vector3 start_;
};

TEST_F(CityEdgeTest, FlatOutInAnyDirectionEndsAtTheWallNeverInTheVoid) {
  ASSERT_NE(car_, nullptr);
  // From the open ground just outside the blocks, heading out: east, north-east, north, west, south.
  for (float heading : {90.0f, 45.0f, 0.0f, 270.0f, 180.0f}) {
    Vector3 out{std::sin(heading * kDeg2Rad), 0, std::cos(heading * kDeg2Rad)};
    out = out / std::max(std::fabs(out.x), std::fabs(out.z));  // onto the square round the blocks
    Teleport(out * 290 + Vector3{0, 0.6f, 0}, heading);
    Input::State().SetKey("W", true);
    Input::State().SetKey("Left Shift", true);
    RunFor(20);
    Input::State().Reset();
    Vector3 p = CarAt();
    EXPECT_GT(p.y, -1) << "heading " << heading;
    EXPECT_LT(std::fabs(p.x), 547) << "heading " << heading;
    EXPECT_LT(std::fabs(p.z), 547) << "heading " << heading;
  }
}

TEST_F(CityEdgeTest, WhatGetsOverTheWallOrThroughTheGroundIsPutBackAtTheStart) {
  ASSERT_NE(car_, nullptr);
  struct Case {
    const char* where;
    Vector3 at;
  };
  const Case cases[] = {{"past the east wall", {575, 2, 0}},
                        {"past the south-west corner", {-575, 5, -575}},
                        {"under the ground", {40, -15, 60}}};
  for (const Case& c : cases) {
    Teleport(c.at, 30);
    Step(3);
    EXPECT_LT(Vector3::Distance(CarAt(), start_), 2.0f) << c.where;
    RunFor(1);
  }
}

// Out of the car, the character walks past the wall or drops through the ground: it stands up again
// near the start, upright and turned the way the start faces, beside the car parked there rather
// than in it, and a fall that ended in the reset costs no health.
TEST_F(CityEdgeTest, TheWalkingCharacterThatLeavesTheMapStandsUpAgainNearTheStart) {
  ASSERT_NE(car_, nullptr);
  auto* manager = world.FindObjectOfType<car::CarEnterExitManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->GetOut());
  RunFor(0.5f);
  Transform& walker = manager->player->transform();
  auto* body = manager->player->GetComponent<Rigidbody>();
  auto* controller = manager->player->GetComponent<game::ThirdPersonController>();
  ASSERT_TRUE(body && controller);
  const Transform& start = world.Find("CarSpawn")->transform();
  struct Case {
    const char* where;
    Vector3 at, velocity;
  };
  const Case cases[] = {{"walked past the east wall", {575, 0.2f, 10}, {3, 0, 0}},
                        {"dropped through the ground", {40, -12, 60}, {0, -20, 0}}};
  for (const Case& c : cases) {
    walker.SetPositionAndRotation(c.at, Quaternion::Euler(50, 120, 30));
    body->SetVelocity(c.velocity);
    Step(3);
    RunFor(2);
    Vector3 p = walker.position();
    EXPECT_LT(Vector3::Distance(p, start_), 10.0f) << c.where;
    EXPECT_GT(Vector3::Distance({p.x, 0, p.z}, {CarAt().x, 0, CarAt().z}), 2.5f)
        << c.where << ": beside the car";
    EXPECT_NEAR(walker.up().y, 1, 1e-3f) << c.where << ": upright";
    EXPECT_NEAR(Vector3::Dot(walker.forward(), start.forward()), 1, 1e-3f)
        << c.where << ": the start's heading";
    EXPECT_EQ(controller->Health, 100) << c.where;
  }
}

// Traffic cars wear the garage's look too; one pushed out of the map must not send the player's car
// back to the start.
TEST_F(CityEdgeTest, ATrafficCarPushedOutLeavesThePlayersCarWhereItIs) {
  ASSERT_NE(car_, nullptr);
  game::DATA::SetInt("TrafficState", 1);
  game::DATA::SetInt("TrafficMuch", 15);
  game::DATA::SetInt("TrafficDis", 200);
  world.FindObjectOfType<game::TrafficController>()->respawnTraffic();
  // The player's car stands on the open ground east of the blocks, and a traffic car goes over the wall (near
  // enough to the player for the traffic to keep it).
  Teleport({420, 0.6f, 0}, 90);
  auto* spawner = world.FindObjectOfType<traffic::TrafficSpawner>();
  for (int i = 0; i < 600 && spawner->activeCars().empty(); ++i)
    Step();
  ASSERT_FALSE(spawner->activeCars().empty());
  const Vector3 parked = CarAt();
  traffic::TrafficCar* other = spawner->activeCars().front();
  other->transform().SetPositionAndRotation({575, 2, 10}, {});
  Step(3);
  EXPECT_LT(Vector3::Distance(CarAt(), parked), 0.5f);
}

// The nearest distance along a ray at which it meets a triangle of any mesh drawn under `root`, or
// infinity when it meets none.
float NearestHit(GameObject& root, Vector3 from, Vector3 dir) {
  float best = std::numeric_limits<float>::infinity();
  for (render::MeshRenderer* r : root.GetComponentsInChildren<render::MeshRenderer>()) {
    const Matrix4x4 m = r->transform().localToWorldMatrix();
    const render::Mesh& mesh = *r->mesh;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      Vector3 a = m.MultiplyPoint(mesh.positions[mesh.indices[i]]);
      Vector3 b = m.MultiplyPoint(mesh.positions[mesh.indices[i + 1]]);
      Vector3 c = m.MultiplyPoint(mesh.positions[mesh.indices[i + 2]]);
      Vector3 e1 = b - a, e2 = c - a, p = Vector3::Cross(dir, e2);
      float det = Vector3::Dot(e1, p);
      if (std::fabs(det) < 1e-9f) continue;
      Vector3 s = from - a;
      float u = Vector3::Dot(s, p) / det;
      if (u < 0 || u > 1) continue;
      Vector3 q = Vector3::Cross(s, e1);
      float v = Vector3::Dot(dir, q) / det;
      if (v < 0 || u + v > 1) continue;
      float t = Vector3::Dot(e2, q) / det;
      if (t > 0) best = std::min(best, t);
    }
  }
  return best;
}

// Wherever a player stands at the city's edge and looks out, level or a little up, the view ends on
// scenery within the camera's reach rather than on the sky's empty horizon: the corners and the
// diagonals are where a gap between the pieces round the city would show first.
TEST_F(CityEdgeTest, LookingOutFromTheEdgeTheViewEndsOnScenery) {
  GameObject* horizon = world.Find("Horizon");
  ASSERT_NE(horizon, nullptr);
  const float reach = game::StoredViewDistance();
  struct Case {
    const char* where;
    Vector3 eye;
    float heading;
  };
  const Case cases[] = {
      {"the main street's north end", {0, 1.5f, 280}, 0},
      {"the south street's end", {0, 1.5f, -280}, 180},
      {"the east ring road, looking out", {400, 1.5f, 0}, 90},
      {"the north-east corner of the ring, diagonally out", {400, 1.5f, 400}, 45},
      {"the south-east corner of the ring, out over the south side", {400, 1.5f, -400}, 200},
      {"at the west wall", {-540, 1.5f, 100}, 270},
      {"at the south wall, towards its corner", {-100, 1.5f, -540}, 225},
      {"in the north-west corner of the wall", {-540, 1.5f, 540}, 315},
  };
  for (const Case& c : cases)
    for (float pitch : {0.0f, 3.0f}) {
      const float h = c.heading * kDeg2Rad, up = pitch * kDeg2Rad;
      Vector3 dir{std::sin(h) * std::cos(up), std::sin(up), std::cos(h) * std::cos(up)};
      EXPECT_LT(NearestHit(*horizon, c.eye, dir), reach) << c.where << ", " << pitch << " degrees up";
    }
}

}  // namespace
}  // namespace velorand::content
