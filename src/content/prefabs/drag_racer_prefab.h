// Drag race opponents: a car of the catalogue driven flat out down the strip by the package's AI,
// released by its own start delay.
#pragma once

#include <string>

#include "content/prefabs/car_catalogue.h"
#include "platform/engine/template.h"

namespace velorand::content {

// `runOut` is how far past its start the opponent drives (well beyond the finish, so it never
// brakes before the line).
TemplateRef MakeDragRacerPrefab(const CarModel& model, std::string name, float runOut = 700);

}  // namespace velorand::content
