// The helicopter and the jetpack as templates: physics body, hull collider, the procedural model,
// rotors or nozzles with their flames, the looping sounds and the flight controller, left disabled
// until someone takes the controls. Both stand with their origin on the ground.
#pragma once

#include "platform/engine/template.h"

namespace velorand::content {

TemplateRef HelicopterPrefab();
// The jetpack worn by its pilot: the body is the pilot's size (1.8 m, 100 kg with the pack).
TemplateRef JetpackPrefab();

}  // namespace velorand::content
