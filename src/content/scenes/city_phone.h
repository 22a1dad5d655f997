// The on-foot phone in the city: the phone button (and key M), the phone screen with its clock, the
// vehicle delivery app, the selfie camera with its sticks and shutter, the music player, and the
// camera button (and F12) for screenshots.
#pragma once

#include "content/prefabs/character_prefab.h"
#include "platform/engine/world.h"

namespace velorand::car {
class CarEnterExitManager;
}

namespace velorand::content {

// `hud` is the on-foot canvas, `tpsCamera` the on-foot camera; getting into the car shuts the phone.
void AddPhone(World& world, const PlayerCharacter& pc, GameObject& hud, GameObject& tpsCamera,
              car::CarEnterExitManager& manager);

}  // namespace velorand::content
