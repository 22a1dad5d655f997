/*
 * Turns a barrel about one axis every frame at one of two rates, picked by the weapon's fired
 * flag.
 */
#include "game/vehicles/mini_gun_barrel.h"

#include "game/shell/data.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/packages/tps/weapon.h"

namespace velorand::game {

void MiniGunBarrel::Start() {
  if (Audio) Audio->volume = DATA::GetFloat("EffectVol");
}

void MiniGunBarrel::Update() {
  // With no weapon wired, the barrel idles.
  const bool firing = minigun && minigun->HasFired;
  // Frame time keeps the speed even: a 0.02 s frame adds 17.2 degrees firing, 5.2 idling.
  rotateEular += (firing ? kFiringDegreesPerSecond : kIdleDegreesPerSecond) * Time::deltaTime();
  transform().SetLocalRotation(Quaternion::Euler(-90, rotateEular, 0));
}

}  // namespace velorand::game
