// The city's traffic cars, its pedestrians' extras and the explosion of a wrecked car.
#pragma once

#include <string>
#include <vector>

#include "content/prefabs/car_catalogue.h"
#include "platform/engine/template.h"

namespace velorand {
class GameObject;
}

namespace velorand::content {

// A city model driving in traffic: the car with its smoke, fire, wreck and night lights wired to
// the car's hit receiver.
TemplateRef MakeTrafficCarPrefab(const CarModel& model, std::string name);
// One per city model.
const std::vector<TemplateRef>& TrafficCarTemplates();

// Gives a new traffic car its own look: the car-look applier's random look, or a paint of the city's
// common car colours.
void RandomTrafficLook(GameObject& car);

// Adds what the city needs on a pedestrian of the traffic package: its hit receiver and screams.
void DressPedestrian(GameObject& pedestrian);

// A fireball with smoke and a flash of light that clears itself away.
TemplateRef ExplosionPrefab();

}  // namespace velorand::content
