/*
 * Checks the tank gun from the ballistic formula up to a shell bursting on its target. The first
 * test needs no world and puts the computed elevation back into the equations of flight. The
 * others give the gun controller an aim point, set hasAimPoint, and step the world while turret
 * and gun move at their own pace; firing comes after the gun reports that it is on target.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/packages/tps/hit_receiver.h"
#include "tank_fixture.h"

namespace velorand::testing {
namespace {

class TankGunTest : public TankTest {};

TEST(BallisticElevationTest, TheShellPathPassesThroughThePoint) {
  struct Case {
    float distance, height;
  };
  constexpr float kSpeed = 110, kG = 9.81f;
  for (const Case c : {Case{50, -1.2f}, Case{300, 0}, Case{600, 20}, Case{900, -30}, Case{20, 8}}) {
    SCOPED_TRACE(c.distance);
    float degrees = 0;
    ASSERT_TRUE(tank::BallisticElevation(c.distance, c.height, kSpeed, kG, degrees));
    const float a = degrees * kDeg2Rad;
    const float time = c.distance / (kSpeed * std::cos(a));
    // For 300 m on the level the flat solution is about 7.0 degrees: the flight takes 2.75 s, in
    // which the shell's rise of 37 m and its drop of 37 m cancel out.
    const float heightThere = kSpeed * std::sin(a) * time - 0.5f * kG * time * time;
    EXPECT_NEAR(heightThere, c.height, 0.01f);
    EXPECT_LT(degrees, 45) << "the flat path, not the lob";
  }
  float degrees = 0;
  // The longest level range is v² / g = 12100 / 9.81, about 1233 m, so 5000 m fails, yet the
  // output is still set to 45 degrees.
  EXPECT_FALSE(tank::BallisticElevation(5000, 0, kSpeed, kG, degrees)) << "beyond its reach";
  EXPECT_EQ(degrees, 45);
  EXPECT_FALSE(tank::BallisticElevation(std::nanf(""), 0, kSpeed, kG, degrees));
}

TEST_F(TankGunTest, TheGunStaysWithinItsElevationRangeWhateverTheAim) {
  Tank t = MakeTank();
  const tank::GunSettings& s = t.gun->settings;
  struct Case {
    Vector3 aim;
    float settlesAt;  // the elevation it ends at
  };
  // Straight up, just under the muzzle, beyond reach, and a point it can reach.
  const float reachable = [] {
    float d = 0;
    // The gun's pivot is 1.25 m ahead of the tank's origin (-0.25 + 1.5) and 1.85 m up (1.45 +
    // 0.4), so distance and height are taken from there. The 110 m/s has to agree with the speed
    // the gun itself reckons with.
    tank::BallisticElevation(300 - 1.25f, 0 - 1.85f, 110, 9.81f, d);
    return d;
  }();
  for (const Case c : {Case{{0, 500, 1}, s.maxElevationDeg}, Case{{0, 0, 6}, s.minElevationDeg},
                       Case{{0, 0, 8000}, s.maxElevationDeg}, Case{{0, 0, 300}, reachable}}) {
    // Combining height and distance gives each case its own number in a failure message.
    SCOPED_TRACE(c.aim.y * 10000 + c.aim.z);
    t.gun->aimPoint = c.aim;
    t.gun->hasAimPoint = true;
    float lowest = 90, highest = -90;
    // The extremes are followed at each step because an overshoot past a limit would not show in
    // the final elevation. The same tank serves all cases, so each starts from where the last one
    // left the gun.
    for (int i = 0; i < 4 * 50; ++i) {
      Steps(1);
      lowest = std::min(lowest, t.gun->elevation());
      highest = std::max(highest, t.gun->elevation());
    }
    EXPECT_GE(lowest, s.minElevationDeg);
    EXPECT_LE(highest, s.maxElevationDeg);
    EXPECT_NEAR(t.gun->elevation(), c.settlesAt, 0.3f);
    // The barrel points where the controller says.
    const Vector3 f = t.gun->gun->forward();
    EXPECT_NEAR(std::asin(f.y) * kRad2Deg, t.gun->elevation(), 0.3f);
  }
}

TEST_F(TankGunTest, TheTurretTurnsTowardsTheAimAtItsOwnRate) {
  Tank t = MakeTank();
  t.gun->aimPoint = {-200, 2, -10};  // behind and to the left
  t.gun->hasAimPoint = true;
  Seconds(1);
  // The aim lies about 93 degrees to the left, which is negative yaw, so after one second the
  // turret should still be turning.
  EXPECT_NEAR(t.gun->turretYaw(), -t.gun->settings.turretRateDeg, 1.5f) << "one second at its rate";
  EXPECT_FALSE(t.gun->onTarget());
  Seconds(4);
  EXPECT_NEAR(t.gun->turretYaw(), t.gun->wantedYaw(), 0.01f);
  EXPECT_NEAR(Heading(*t.gun->turret), std::atan2(-200.0f, -10.25f) * kRad2Deg, 0.5f);
  EXPECT_TRUE(t.gun->onTarget());
}

TEST_F(TankGunTest, AShellOnAimLandsOnThePointAndHurtsEachReceiverInReachOnce) {
  Tank t = MakeTank();
  t.gun->shellTemplate = ShellTemplate(6);
  // A target 120 m out: two colliders under one receiver, and another receiver 10 m beside it.
  GameObject& target = world.CreateObject("target");
  target.transform().SetPosition({0, 1, 120});
  auto& near = target.AddComponent<tps::HitReceiver>();
  target.AddComponent<BoxCollider>().size = {2, 2, 1};
  GameObject& part = world.CreateObject("part", &target.transform());
  part.transform().SetLocalPosition({0, 1.5f, 0});
  part.AddComponent<BoxCollider>().size = {1, 1, 1};
  GameObject& other = world.CreateObject("other");
  other.transform().SetPosition({10, 1, 120});
  auto& far = other.AddComponent<tps::HitReceiver>();
  // This box's nearest side is 9 m from the aim point, outside the 6 m blast, while both boxes of
  // the first target are inside it. One hit there shows that a receiver is counted once and not
  // once per collider.
  other.AddComponent<BoxCollider>().size = {2, 2, 1};

  t.gun->aimPoint = {0, 1, 119.5f};
  t.gun->hasAimPoint = true;
  Seconds(2);
  ASSERT_TRUE(t.gun->onTarget());
  Vector3 burst;
  int bursts = 0;
  t.gun->onShellExploded.AddListener([&](Vector3 p) {
    burst = p;
    ++bursts;
  });
  ASSERT_TRUE(t.gun->Fire());
  EXPECT_FALSE(t.gun->Fire()) << "reloading";
  // Nearly 120 m at 110 m/s takes a little over a second, so the shell has burst by then.
  Seconds(2);
  ASSERT_EQ(bursts, 1);
  EXPECT_LT(Vector3::Distance(burst, {0, 1, 119.5f}), 0.6f) << "the drop was allowed for";
  EXPECT_EQ(near.hits, 1);
  EXPECT_EQ(far.hits, 0);
  EXPECT_EQ(t.gun->shotsFired(), 1);

  Seconds(t.gun->settings.reloadSeconds);
  EXPECT_TRUE(t.gun->loaded());
  EXPECT_TRUE(t.gun->Fire());
}

TEST_F(TankGunTest, ADisabledGunNeitherFiresNorTurns) {
  Tank t = MakeTank();
  // The gun has a shell and an aim point, so being disabled is what must keep it from firing and
  // turning.
  t.gun->shellTemplate = ShellTemplate();
  t.gun->SetEnabled(false);
  t.gun->aimPoint = {100, 0, 0};
  t.gun->hasAimPoint = true;
  Seconds(2);
  EXPECT_EQ(t.gun->turretYaw(), 0);
  EXPECT_FALSE(t.gun->Fire());
}

}  // namespace
}  // namespace velorand::testing
