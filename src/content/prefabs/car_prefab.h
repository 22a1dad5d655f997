// Car templates: a car of our car package dressed with its procedural body, wheels, lights, exhaust
// and, for the player's cars, keyboard and gamepad driving.
#pragma once

#include <string>

#include "content/prefabs/car_catalogue.h"
#include "platform/engine/template.h"
#include "platform/packages/car/car_definition.h"

namespace velorand::content {

enum class CarRole {
  kShowroom,  // the garage: stands on show until the player drives it
  kPlayer,    // the city: the player's car, registered and driven at once
  // A traffic or opponent car: driven by the traffic package or an AI, engine running, silent, with a
  // driver and a random look each time its appearance applier's UpdateAll runs (again on reuse).
  kTraffic,
};

// How a catalogue model is built and drives: body, wheels and the handling figures of its entry.
car::CarDefinition CarDefinitionOf(const CarModel& model);

TemplateRef MakeCarPrefab(const CarModel& model, std::string name, CarRole role);

}  // namespace velorand::content
