// The vehicles the walking character can ride in "City_v2": the helicopter on its pad at the north
// end of the starting street, the jetpack on its stand and the motorbike on the pavement ahead of the
// start, the tank in its fenced yard on the open ground past the north-west of the city and the
// airplane at the take-off end of its strip past the ring road, each with its approach zone,
// enter/exit component, panel, camera and minimap marker. The slots below wire a vehicle root and its
// controllers into the shared interface.
#pragma once

#include "content/scenes/city_builder.h"
#include "platform/engine/ref.h"

namespace velorand::game {
class EnterExitMotorbike;
class EnterExitTank;
class EnterExitPilot;
}  // namespace velorand::game

namespace velorand::content {

// The tank's fenced yard: a rectangle on the open ground, its gate on the side towards the city.
struct TankYardPlan {
  Vector3 centre;           // on the ground
  Vector3 size{32, 0, 28};  // fence to fence along x and z
  float gateWidth = 9;      // the opening in the fence's south side
  // Whether `point` (only x and z count) lies in the yard widened by `margin` on every side.
  bool Covers(Vector3 point, float margin = 0) const;
};
TankYardPlan CityTankYard(const CityPlaces& places);

// Where the city puts its vehicles (in front of the start, the pad at the street's north end).
struct CityVehiclePlaces {
  Vector3 helipad, jetpack, motorbike, tank;
  float helicopterHeading = 180, jetpackHeading = 200, motorbikeHeading = 0, tankHeading = 180;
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
