// The game's own scenes: the intro, the loading screen, the city "City_v2" and the "Garage".
#pragma once

#include "platform/engine/world.h"

namespace velorand::content {

void BuildIntroScene(World& world);
void BuildLoadingScene(World& world);
void BuildCityScene(World& world);
struct CityPlaces;
// What a city scene holds besides its streets: the sun, the player's car at the spawn point, the
// camera, the HUD, the pause panel and the city's services. Downloaded maps are played with it too.
void BuildCityPlay(World& world, const CityPlaces& places);
void BuildGarageScene(World& world);

// The wallet notices and the shared purchase dialog, which several scenes carry.
void BuildWalletNotices(World& world, GameObject& canvas);

}  // namespace velorand::content
