/*
 * Start launches a coroutine that waits out the timer, then destroys the whole object, not just
 * this component.
 */
#include "game/vehicles/tank_particle_destroyer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace velorand::game {

void TankParticleDestroyer::Start() {
  StartRoutine(RemoveLater());
}

Routine TankParticleDestroyer::RemoveLater() {
  co_await Seconds(TimerAfterDestroy);
  world().Destroy(gameObject());
}

}  // namespace velorand::game
