// The motorbike as the city gets it: the objects the enter sequence wires by name, parked on its
// stand, and a humanoid riding it with the rider's pose.
#include <gtest/gtest.h>

#include <cmath>

#include "content/prefabs/motorbike_prefab.h"
#include "platform/animation/animator.h"
#include "platform/animation/humanoid.h"
#include "platform/engine/game_object.h"
#include "platform/packages/motorbike/motorbike_controller.h"
#include "platform/packages/motorbike/rider_animation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "support/world_fixture.h"

namespace velorand::testing {
namespace {

using content::MakeMotorbike;
using motorbike::MotorbikeController;

class MotorbikePrefabTest : public WorldTest {
 protected:
  MotorbikePrefabTest() {
    GameObject& ground = world.CreateObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {2000, 1, 2000};
  }
  void Seconds(float s) { Step(static_cast<int>(std::lround(s * 50)), 0.02f); }

  // A 1.5 m humanoid at 1.2 scale sitting on the bike's seat with the rider's pose on its grips and
  // pegs, as the enter sequence seats the walking character.
  motorbike::RiderAnimation& SeatRider(GameObject& bike) {
    BuildScope scope(world);
    GameObject& figure = world.CreateObject("rider");
    figure.transform().SetLocalScale(Vector3::One() * 1.2f);
    anim::Skeleton& skeleton = anim::BuildHumanoidSkeleton(figure);
    auto& animator = figure.AddComponent<anim::Animator>();
    animator.skeleton = &skeleton;
    animator.SetController(motorbike::RidingAnimatorController());
    figure.transform().SetParent(bike.transform().Find("PlayerSitPos"), false);
    auto& pose = figure.AddComponent<motorbike::RiderAnimation>();
    pose.animator = &animator;
    pose.rightHand = bike.transform().Find("RH");
    pose.leftHand = bike.transform().Find("LH");
    pose.rightFoot = bike.transform().Find("RF");
    pose.leftFoot = bike.transform().Find("LF");
    return pose;
  }
};

TEST_F(MotorbikePrefabTest, TheNamedObjectsHangFromTheRootWhereTheEnterSequenceLooks) {
  GameObject& bike = MakeMotorbike(world, {5, 0, -3}, 90);
  for (const char* name : {"EnterZone", "GetOutPos", "PlayerSitPos", "RH", "LH", "SPINE", "RF", "LF"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(bike.transform().Find(name), nullptr);
  }
  Transform& zone = *bike.transform().Find("EnterZone");
  auto* sphere = zone.gameObject().GetComponent<SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->isTrigger);
  EXPECT_GE(sphere->radius, 2.5f);
  EXPECT_EQ(zone.gameObject().layer, kIgnoreRaycastLayer) << "ray casts pass through it";
  Seconds(1);
  // Beside the bike on the ground, clear of it.
  const Vector3 out = bike.transform().Find("GetOutPos")->position();
  EXPECT_NEAR(out.y, 0, 0.05f);
  EXPECT_GT(std::fabs(bike.transform().InverseTransformPoint(out).x), 0.8f);
  // Heading 90 faces +x; the seat is above the bike's middle, between its grips and its tail.
  EXPECT_GT(bike.transform().forward().x, 0.99f);
  const Vector3 seat = bike.transform().Find("PlayerSitPos")->position();
  EXPECT_GT(seat.y, 0.7f);
  EXPECT_LT(seat.y, 1.0f);
  auto* controller = bike.GetComponent<MotorbikeController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_FALSE(controller->enabled()) << "it waits for a rider";
  EXPECT_TRUE(bike.transform().Find("Lean/SideStand")->gameObject().activeSelf());
}

TEST_F(MotorbikePrefabTest, RiddenInATurnTheSeatAndGripsLeanWithTheModelAndTheRiderHoldsThem) {
  GameObject& bike = MakeMotorbike(world, {}, 0);
  auto& controller = *bike.GetComponent<MotorbikeController>();
  motorbike::RiderAnimation& rider = SeatRider(bike);
  controller.SetEnabled(true);
  Seconds(1);
  anim::Animator& animator = *rider.animator;
  struct Limb {
    const char* name;
    anim::HumanBone bone;
    const char* target;
  };
  const Limb limbs[] = {
      {"right hand", anim::HumanBone::kRightHand, "RH"},
      {"left hand", anim::HumanBone::kLeftHand, "LH"},
      {"right foot", anim::HumanBone::kRightFoot, "RF"},
      {"left foot", anim::HumanBone::kLeftFoot, "LF"},
  };
  auto expectOnTargets = [&] {
    for (const Limb& l : limbs) {
      SCOPED_TRACE(l.name);
      const Vector3 at = animator.GetBoneTransform(l.bone)->position();
      EXPECT_LT((at - bike.transform().Find(l.target)->position()).Magnitude(), 0.05f);
    }
  };
  expectOnTargets();
  EXPECT_NEAR(rider.bodyLeanDeg(), 0, 1);

  for (int i = 0; i < 50 * 4 && controller.speedKmh() < 40; ++i) {
    controller.throttleInput = 1;
    Seconds(0.02f);
  }
  for (int i = 0; i < 50 * 2; ++i) {
    controller.throttleInput = 0.3f;
    controller.steerInput = -1;
    Seconds(0.02f);
  }
  const float lean = controller.leanDeg();
  ASSERT_LT(lean, -15) << "a left turn";
  // The seat leans with the model: it has moved to the left of the frame's middle, and the rider
  // sitting on it leans a little further into the turn than the bike, hands and feet still placed.
  const Vector3 seat =
      bike.transform().InverseTransformPoint(bike.transform().Find("PlayerSitPos")->position());
  EXPECT_LT(seat.x, -0.2f);
  EXPECT_LT(rider.bodyLeanDeg(), lean - 3);
  expectOnTargets();
}

}  // namespace
}  // namespace velorand::testing
