// Car templates: a car of our car package dressed with its procedural body, wheels, lights, exhaust
// and, for the player's cars, keyboard and gamepad driving.
#pragma once

#include <string>

#include "content/prefabs/car_catalogue.h"
#include "platform/engine/template.h"

namespace velorand::content {

enum class CarRole {
  kShowroom,  // the garage: stands on show until the player drives it
  kPlayer,    // the city: the player's car, registered and driven at once
  kTraffic,   // the city's traffic: driven by the traffic package, engine running, silent
};

TemplateRef MakeCarPrefab(const CarModel& model, std::string name, CarRole role);

}  // namespace velorand::content
