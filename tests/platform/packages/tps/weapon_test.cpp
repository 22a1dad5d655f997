/*
 * Exercises the weapon's firing rhythm, reload arithmetic and empty-magazine rule. Make builds a
 * gun with a full magazine, and Hold steps the world frame by frame, shooting whenever CanShoot
 * allows and counting the shots that succeed. Tests compare that count with the rounds left in the
 * magazine and reserve.
 */
#include <gtest/gtest.h>

#include "platform/packages/tps/weapon.h"
#include "support/world_fixture.h"

namespace velorand::tps {
namespace {

class WeaponTest : public testing::WorldTest {
 protected:
  Weapon& Make(FireMode mode, int magazine, int reserve, float rate) {
    Weapon& w = world.CreateObject("Gun").AddComponent<Weapon>();
    w.Mode = mode;
    w.BulletsPerMagazine = w.BulletsAmounts = magazine;
    w.TotalBullets = reserve;
    w.FireRate = rate;
    return w;
  }
  // Holds the trigger for `seconds`: fires whenever the weapon says it can.
  int Hold(Weapon& w, float seconds) {
    int shots = 0;
    // The small margin absorbs rounding in the summed 1/60 steps, which could otherwise add a 61st
    // frame to one second.
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) {
      Step();
      if (w.CanShoot && w.Shoot()) ++shots;
    }
    return shots;
  }
};

TEST_F(WeaponTest, FireModesDecideWhatHoldingTheTriggerDoes) {
  struct Case {
    FireMode mode;
    float rate;
    int expected;  // shots in one second of holding
  };
  // At a rate of 0.1, automatic fire fits ten shots into the second; the shotgun at 0.5 fits two.
  const Case cases[] = {
      {FireMode::kAutomatic, 0.1f, 10},
      {FireMode::kShotgun, 0.5f, 2},
      {FireMode::kSemiAutomatic, 0.1f, 1},  // one per press
      {FireMode::kBoltAction, 0.1f, 2},     // the bolt is ready again 0.9 s after a shot
  };
  for (const Case& c : cases) {
    Weapon& w = Make(c.mode, 30, 0, c.rate);
    EXPECT_EQ(Hold(w, 1.0f), c.expected) << static_cast<int>(c.mode);
    // The reserve is zero, so no refill can hide a spent round.
    EXPECT_EQ(w.BulletsAmounts, 30 - c.expected);
    world.Destroy(w.gameObject());
  }
}

TEST_F(WeaponTest, ReloadMovesWhatTheReserveHasIntoTheMagazine) {
  struct Case {
    int magazine, inMagazine, reserve;
    int afterMagazine, afterReserve;
  };
  // With 5 of 12 loaded, 7 move and 48 becomes 41; a reserve of 7 fills an empty magazine only to
  // 7.
  const Case cases[] = {
      {12, 0, 48, 12, 36}, {12, 5, 48, 12, 41}, {12, 0, 7, 7, 0}, {12, 3, 0, 3, 0}, {12, 12, 10, 12, 10}};
  for (const Case& c : cases) {
    Weapon& w = Make(FireMode::kAutomatic, c.magazine, c.reserve, 0.1f);
    w.BulletsAmounts = c.inMagazine;
    w.Reload();
    EXPECT_EQ(w.BulletsAmounts, c.afterMagazine) << c.inMagazine << "+" << c.reserve;
    EXPECT_EQ(w.TotalBullets, c.afterReserve) << c.inMagazine << "+" << c.reserve;
  }
}

TEST_F(WeaponTest, AnEmptyMagazineCannotShoot) {
  Weapon& w = Make(FireMode::kAutomatic, 2, 10, 0.1f);
  EXPECT_EQ(Hold(w, 1.0f), 2);
  EXPECT_FALSE(w.CanShoot);
  // Calling directly bypasses Hold's CanShoot check, so Shoot itself must refuse.
  EXPECT_FALSE(w.Shoot(true));
  EXPECT_EQ(w.TotalBullets, 10);
}

}  // namespace
}  // namespace velorand::tps
