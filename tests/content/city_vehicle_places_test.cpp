// The vehicles as "City_v2" places them: each one stands where a player can walk up to it, wired to
// get into, on the minimap, off the roads, the drag strips and the checkpoints, and still where it
// was a minute later; the phone brings the ones it knows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/scenes/city_vehicles.h"
#include "content/scenes/scene_registry.h"
#include "game/character/third_person_controller.h"
#include "game/media/req_from_mobile.h"
#include "game/vehicles/enter_exit_members.h"
#include "platform/input/input.h"
#include "platform/packages/minimap/minimap.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

// Where the city's roads run, from its default layout: the grid of streets inside the blocks'
// square, the streets out of its four middles to the ring road, and the ring road itself.
bool OnRoad(Vector3 p, float margin) {
  const CityLayout layout;
  const float pitch = layout.blockSize + 2 * layout.sidewalk + layout.roadWidth;
  const float half = layout.roadWidth / 2 + margin;
  const float edge = layout.blocksX * pitch / 2 + layout.roadWidth / 2;
  const float ring = edge - layout.roadWidth / 2 + 130;
  auto nearLine = [&](float v) {
    const float k = std::round(v / pitch);
    return std::fabs(v - k * pitch) < half && std::fabs(k) <= layout.blocksX / 2;
  };
  for (auto [a, b] : {std::pair{p.x, p.z}, std::pair{p.z, p.x}}) {
    if (std::fabs(b) <= edge + margin && nearLine(a)) return true;                          // a grid street
    if (std::fabs(a) < half && std::fabs(b) <= ring + half) return true;                    // out to the ring
    if (std::fabs(std::fabs(b) - ring) < half && std::fabs(a) <= ring + half) return true;  // the ring
  }
  return false;
}

bool InsideTrigger(const BoxCollider& box, Vector3 p, float margin) {
  const Vector3 local = box.transform().InverseTransformPoint(p) - box.center;
  return std::fabs(local.x) <= box.size.x / 2 + margin && std::fabs(local.z) <= box.size.z / 2 + margin;
}

class CityVehiclePlacesTest : public velorand::testing::WorldTest {
 protected:
  CityVehiclePlacesTest() {
    RegisterScenes(world.scenes());
    Input::State().Reset();
    world.scenes().LoadScene("City_v2");
    Step(1, 0.0f);
    RunFor(0.5f);
  }
  ~CityVehiclePlacesTest() override { Input::State().Reset(); }

  // The trigger boxes of the drag strips and the checkpoints, which a parked vehicle must not stand in.
  std::vector<const BoxCollider*> RaceTriggers() {
    std::vector<const BoxCollider*> boxes;
    for (auto& o : world.objects()) {
      const std::string& n = o->name;
      if (n.rfind("DragStrip_", 0) != 0 && n != "Checkpoints") continue;
      for (auto* c : o->GetComponentsInChildren<BoxCollider>(true))
        if (c->isTrigger) boxes.push_back(c);
    }
    return boxes;
  }

  prefs::PreferenceStore store;
};

struct Placed {
  const char* vehicle;
  std::function<game::EnterExitVehicle*(World&)> find;
  float clearance;  // metres kept from a road's kerb or a race trigger
};

const Placed kPlaced[] = {
    {"motorbike", [](World& w) { return w.FindObjectOfType<game::EnterExitMotorbike>(); }, 0.4f},
    {"tank", [](World& w) { return w.FindObjectOfType<game::EnterExitTank>(); }, 2.5f},
    {"airplane", [](World& w) { return w.FindObjectOfType<game::EnterExitPilot>(); }, 6},
    {"helicopter", [](World& w) { return w.FindObjectOfType<game::EnterExitChoper>(); }, 6},
    {"jetpack", [](World& w) { return w.FindObjectOfType<game::EnterExitJectpack>(); }, 0.4f},
};

TEST_F(CityVehiclePlacesTest, EachVehicleIsWiredMarkedAndClearOfTheRoadsAndRaces) {
  const auto races = RaceTriggers();
  ASSERT_FALSE(races.empty());
  for (const Placed& c : kPlaced) {
    SCOPED_TRACE(c.vehicle);
    game::EnterExitVehicle* member = c.find(world);
    ASSERT_NE(member, nullptr) << "the city has it, with its enter/exit component";
    EXPECT_STREQ(member->row().vehicle, c.vehicle);
    GameObject& root = member->gameObject();
    Transform* zone = root.transform().Find("EnterZone");
    ASSERT_NE(zone, nullptr);
    bool trigger = false;
    for (auto* col : zone->gameObject().GetComponents<Collider>())
      trigger = trigger || (col->isTrigger && col->enabled());
    EXPECT_TRUE(trigger) << "its approach zone is a trigger";
    EXPECT_NE(zone->gameObject().GetComponent<game::VehicleApproachZone>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<minimap::MinimapMarker>(true), nullptr) << "on the minimap";
    EXPECT_TRUE(member->Parts().enterButton) << "it has an enter button";
    EXPECT_TRUE(member->Parts().exitButton) << "and an exit button";
    const Vector3 at = root.transform().position();
    EXPECT_FALSE(OnRoad(at, c.clearance)) << at.x << "," << at.z;
    for (const BoxCollider* box : races)
      EXPECT_FALSE(InsideTrigger(*box, at, c.clearance)) << box->gameObject().name;
  }
}

TEST_F(CityVehiclePlacesTest, ParkedVehiclesStayWhereTheyStandForAMinute) {
  std::vector<Vector3> before;
  for (const Placed& c : kPlaced)
    before.push_back(c.find(world)->transform().position());
  RunFor(60);
  for (size_t i = 0; i < std::size(kPlaced); ++i) {
    SCOPED_TRACE(kPlaced[i].vehicle);
    game::EnterExitVehicle* member = kPlaced[i].find(world);
    ASSERT_NE(member, nullptr);
    const Vector3 now = member->transform().position();
    EXPECT_LT(Vector3::Distance(now, before[i]), 0.5f) << now.x << "," << now.y << "," << now.z;
    EXPECT_GT(member->transform().up().y, 0.8f) << "still on its wheels";
  }
}

TEST_F(CityVehiclePlacesTest, ThePhoneBringsTheTankAndTheMotorbike) {
  auto* phone = world.FindObjectOfType<game::ReqFromMobile>();
  auto* walker = world.FindObjectOfType<game::ThirdPersonController>();
  ASSERT_NE(phone, nullptr);
  ASSERT_NE(walker, nullptr);
  phone->Player = &walker->transform();
  walker->transform().SetParent(nullptr, true);  // out of the car the city starts in
  struct Case {
    const char* vehicle;
    void (game::ReqFromMobile::*request)();
    std::function<game::EnterExitVehicle*(World&)> find;
  };
  const Case cases[] = {
      {"tank", &game::ReqFromMobile::Req_Tank, kPlaced[1].find},
      {"motorbike", &game::ReqFromMobile::Req_Motobike, kPlaced[0].find},
  };
  float x = 80;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vehicle);
    // On foot on the open ground south of the city, far from either, facing north.
    walker->transform().SetPositionAndRotation({x += 40, 0.2f, -320}, Quaternion::Identity());
    GameObject& vehicle = c.find(world)->gameObject();
    (phone->*c.request)();
    const Vector3 at = vehicle.transform().position();
    EXPECT_NEAR(at.x, x, 0.5f);
    EXPECT_NEAR(at.z, -310, 0.5f) << "10 m ahead of the player";
    RunFor(3);
    const Vector3 landed = vehicle.transform().position();
    EXPECT_LT(Vector3::Distance({landed.x, 0, landed.z}, {x, 0, -310}), 2.0f) << "and it stays there";
    EXPECT_GT(vehicle.transform().up().y, 0.8f) << "on its wheels";
  }
}

}  // namespace
}  // namespace velorand::content
