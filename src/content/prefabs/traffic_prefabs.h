// The city's traffic cars, its pedestrians' extras and the explosion of a wrecked car.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/art/humanoid_meshes.h"
#include "content/prefabs/car_catalogue.h"
#include "platform/engine/template.h"
#include "platform/packages/traffic/pedestrian.h"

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

// A person of the city: their body (height, build) and their clothes, hair and colours, all from one
// seed, so the same seed always gives the same person.
struct PedestrianPerson {
  traffic::PedestrianLook body;
  HumanoidLook look;
};
PedestrianPerson PedestrianFromSeed(uint32_t seed);
// The same for a body already drawn: its sex, height, skin and hair are kept, the seed picks the rest.
PedestrianPerson PedestrianFromSeed(uint32_t seed, const traffic::PedestrianLook& body);
// Builds a person under `root` on the pedestrian package's figure, dressed as the humanoid in its
// detail levels.
void BuildCityPedestrian(GameObject& root, uint32_t seed);
void BuildCityPedestrian(GameObject& root, const PedestrianPerson& person);
// The pedestrian the city's spawner makes: a person from the next seed of the pedestrian stream.
TemplateRef PedestrianPrefab();

// Adds what the city needs on a pedestrian of the traffic package: its hit receiver and screams.
void DressPedestrian(GameObject& pedestrian);

// A fireball with smoke and a flash of light that clears itself away.
TemplateRef ExplosionPrefab();

}  // namespace velorand::content
