// The walking character's parachute and cheat menu in the city: the canopy model over the shoulders
// with the hanging pose's targets, the open button shown in a fast fall, the steering stick (and the
// movement keys) while gliding, and the cheat button opening a panel of four toggles.
#pragma once

#include "content/prefabs/character_prefab.h"
#include "platform/engine/world.h"

namespace velorand::tps {
class CameraRig;
}

namespace velorand::content {

// `hud` is the on-foot canvas, with the phone already on it (its "TPS_BUTTONS" holds the on-foot
// buttons the parachute hides while gliding).
void AddParachuteAndCheats(World& world, const PlayerCharacter& pc, GameObject& hud, tps::CameraRig& rig);

}  // namespace velorand::content
