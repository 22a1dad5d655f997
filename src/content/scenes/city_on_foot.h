// The city's on-foot half: the player's walking character (seated in the car at the start), its
// camera rig and input, the on-foot HUD with the touch controls, the car's enter/exit manager and
// its interface switcher, and the street props the character plays with: ammunition boxes,
// breakable crates and barrels, a few bystanders and a lookout to jump from.
#pragma once

#include "content/scenes/city_builder.h"

namespace velorand::content {

void AddOnFoot(World& world, const CityPlaces& places);
// Gives the walking character's interface switcher the driving screen's pieces, to hide on foot.
// Call it once the scene's every builder has run: the services add their gauges after the character.
void HandDrivingHudToCanvas(World& world);

}  // namespace velorand::content
