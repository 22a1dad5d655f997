// The vehicles the walking character can ride in "City_v2": the helicopter on its pad at the north
// end of the starting street, the jetpack on its stand on the pavement ahead of the start, each with
// its approach zone, enter/exit component, panel, chase camera and minimap marker. The motorbike,
// the tank yard and the airplane's strip have their slots below: each takes the vehicle's root and
// its controllers and wires the rest the same way.
#pragma once

#include "content/scenes/city_builder.h"
#include "platform/engine/ref.h"

namespace velorand::game {
class EnterExitMotorbike;
class EnterExitTank;
class EnterExitPilot;
}  // namespace velorand::game

namespace velorand::content {

// Where the city puts its vehicles (in front of the start, the pad at the street's north end).
struct CityVehiclePlaces {
  Vector3 helipad, jetpack;
  float helicopterHeading = 180, jetpackHeading = 200;
};
CityVehiclePlaces VehiclePlacesFor(const CityPlaces& places);

struct CityVehicles {
  Ref<GameObject> helicopter, jetpack, motorbike, tank, airplane;
};

// Call once the on-foot character, its interface switcher and the driving HUD's hand-over exist.
CityVehicles BuildCityVehicles(World& world, const CityPlaces& places);

// The slots for the vehicles still to come. Each wires a vehicle root that carries the named children
// ("EnterZone", "GetOutPos", "PlayerSitPos", "RH", "LH", "SPINE", "RF", "LF") with the shared
// interface, and returns its enter/exit component. `panel` is the vehicle's own on-screen panel.
game::EnterExitMotorbike& WireMotorbike(World& world, GameObject& bike, Ref<Component> controller,
                                        Ref<Component> riderAnimation, Ref<GameObject> panel);
game::EnterExitTank& WireTank(World& world, GameObject& tank, Ref<Component> gunController,
                              Ref<Component> tankController, Ref<GameObject> tankCamera,
                              Ref<GameObject> panel);
game::EnterExitPilot& WireAirplane(World& world, GameObject& plane, Ref<Component> pilotController,
                                   Ref<GameObject> panel);

}  // namespace velorand::content
