// Making cars: the physics and control parts of a car from a definition, templates that content code
// dresses with visuals, and spawning a car from a template.
//
//   TemplateRef sedan = car::MakeCarTemplate("Sedan", def, [](GameObject& root, car::CarController& c) {
//     // meshes under root/Body, a DeformableMesh with the body's vertices, rims under each wheel,
//     // head-light objects added to c.headLights ...
//   });
//   car::CarController* shown = car::SpawnCar(*sedan, spot.position(), spot.rotation());
#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/engine/template.h"
#include "platform/packages/car/car_definition.h"

namespace velorand {
class GameObject;
}

namespace velorand::car {

class CarController;

// Under `root` (the car's root object): a Rigidbody and the CarController on the root, a child "Body"
// tagged "BodyCollider" with the body's box collider, four children "FrontLeftWheel",
// "FrontRightWheel", "RearLeftWheel", "RearRightWheel" with a CarWheel each, and "HoodCamera".
CarController& BuildCar(GameObject& root, const CarDefinition& definition);

// A template that builds the car and then calls `dress` to add what content wants on it.
TemplateRef MakeCarTemplate(std::string name, CarDefinition definition,
                            std::function<void(GameObject& root, CarController& car)> dress = {});

// Creates a car from a template at a placement. By default it is a car on show: not the player's
// vehicle, not controllable, engine off. Null (and the object is still made) if the template has
// no CarController at its root.
CarController* SpawnCar(const Template& carTemplate, Vector3 position, Quaternion rotation,
                        bool registerAsPlayerVehicle = false, bool isControllable = false,
                        bool isEngineRunning = false);

}  // namespace velorand::car
