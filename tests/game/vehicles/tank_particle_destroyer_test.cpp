/*
 * Checks that an object with a destroyer component lives until its timer has run out in game time,
 * and that its child goes with it. Each case looks shortly before and shortly after that moment.
 */
#include "game/vehicles/tank_particle_destroyer.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

class TankParticleDestroyerTest : public testing::WorldTest {};

TEST_F(TankParticleDestroyerTest, TheEffectIsRemovedAfterItsTimeOfGameTime) {
  struct Case {
    float timer, timeScale;
  };
  for (const Case c : {Case{2, 1}, Case{0.5f, 1}, Case{2, 0.5f}}) {
    SCOPED_TRACE(c.timer * 10 + c.timeScale);
    world.clock().timeScale = c.timeScale;
    GameObject& blast = world.CreateObject("Blast");
    blast.AddComponent<TankParticleDestroyer>().TimerAfterDestroy = c.timer;
    GameObject& child = world.CreateObject("Smoke", &blast.transform());
    Ref<GameObject> effect = &blast, smoke = &child;
    // Real seconds until `timer` seconds of game time have passed.
    const float real = c.timer / c.timeScale;
    // For a timer of 2 at scale 0.5, real is 4 s: 3.8 s here give 1.9 s of game time, and the next
    // run reaches 2.1.
    RunFor(real - 0.1f / c.timeScale);
    EXPECT_TRUE(effect) << "not before its time";
    RunFor(0.2f / c.timeScale);
    EXPECT_FALSE(effect);
    EXPECT_FALSE(smoke) << "with everything under it";
  }
}

}  // namespace
}  // namespace velorand::game
