// The city's services as working places: the fuel station and the repair shop with their panels, the
// police with their speed traps, and the two drag strips with the race's panels.
#pragma once

#include "content/scenes/city_builder.h"

namespace velorand::content {

void BuildCityServices(World& world, GameObject& hud, const CityPlaces& places,
                       const CityLayout& layout = {});
// Only the fuel station's and the repair shop's services, for scenes that place either (maps).
void BuildPlaceServices(World& world, GameObject& hud, const CityPlaces& places, bool fuelStation,
                        bool repairShop);

}  // namespace velorand::content
