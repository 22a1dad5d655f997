/*
 * Checks how the barrels turn with the weapon's firing flag and how loud their sound is. The
 * fixture hangs the barrels under a gun object and wires its weapon and audio source to them by
 * hand; a test then sets HasFired, steps the time and reads the angle back.
 */
#include "game/vehicles/mini_gun_barrel.h"

#include <gtest/gtest.h>

#include "game/shell/data.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/packages/tps/weapon.h"
#include "platform/prefs/preference_store.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

class MiniGunBarrelTest : public testing::WorldTest {
 protected:
  MiniGunBarrelTest() {
    // Saved before the component exists, so the value is there whenever it is first read.
    DATA::SetFloat("EffectVol", 0.35f);
    GameObject& gun = world.CreateObject("MiniGun");
    weapon = &gun.AddComponent<tps::Weapon>();
    audio = &gun.AddComponent<audio::AudioSource>();
    GameObject& barrels = world.CreateObject("Barrels", &gun.transform());
    barrel = &barrels.AddComponent<MiniGunBarrel>();
    barrel->minigun = weapon;
    barrel->Audio = audio;
  }

  prefs::PreferenceStore store;
  tps::Weapon* weapon = nullptr;
  audio::AudioSource* audio = nullptr;
  MiniGunBarrel* barrel = nullptr;
};

TEST_F(MiniGunBarrelTest, ItSpinsSlowlyIdleFastFiringAndKeepsItsAngleBetween) {
  struct Phase {
    bool firing;
    float seconds;
    float angleAfter;  // degrees accumulated by the end of the phase
  };
  const Phase phases[] = {
      {false, 1, 260},              // idle
      {true, 0.5f, 260 + 430},      // firing: 860°/s on from where it was
      {false, 2, 260 + 430 + 520},  // let go: back to 260°/s, no jump
      {true, 1, 260 + 430 + 520 + 860},
  };
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.angleAfter);
    weapon->HasFired = p.firing;
    // Fifty frames of 0.02 s make a second: the half-second phase is 25 frames and adds 430°.
    Step(static_cast<int>(p.seconds * 50), 0.02f);
    EXPECT_NEAR(barrel->rotateEular, p.angleAfter, 0.05f);
    const Quaternion expected = Quaternion::Euler(-90, barrel->rotateEular, 0);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_GT(std::fabs(Quaternion::Dot(barrel->transform().localRotation(), expected)), 0.99999f);
  }
}

TEST_F(MiniGunBarrelTest, ItsSoundPlaysAtTheEffectsVolume) {
  Step();
  EXPECT_FLOAT_EQ(audio->volume, 0.35f);
}

}  // namespace
}  // namespace velorand::game
