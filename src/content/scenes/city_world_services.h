// The living city: traffic and pedestrians, the minimap, brake zones, the checkpoint chain,
// breakable street furniture and signs, day and night. Built into "City_v2" after the city itself.
#pragma once

#include "content/scenes/city_builder.h"

namespace velorand {
class GameObject;
class World;
}  // namespace velorand
namespace velorand::game {
class GoToCity;
}

namespace velorand::content {

void BuildCityWorldServices(World& world, const CityLayout& layout, const CityPlaces& places,
                            GameObject& hud);

// The garage's day and night buttons.
void BuildGarageWeatherButtons(GameObject& parent, game::GoToCity& cityLoader);

}  // namespace velorand::content
