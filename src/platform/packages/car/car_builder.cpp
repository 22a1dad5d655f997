/*
 * Turns a car definition into a drivable object tree and puts finished cars into the world. A
 * definition is first repaired value by value, then the body, collider, wheels and camera mount
 * are made under the root, and the controller that ties them together is added last. Templates
 * wrap that build with an optional dressing step, and spawning instantiates one, then sets
 * control, engine state and player registration on the result.
 */
#include "platform/packages/car/car_builder.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/car/car_wheel.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace velorand::car {

CarDefinition Checked(const CarDefinition& d) {
  const CarDefinition defaults;
  CarDefinition c = d;
  std::string problems;
  // A NaN fails the comparison with zero and so gets the fallback too; infinity needs the separate
  // check.
  auto positive = [&](float& value, float fallback, const char* name) {
    if (value > 0 && std::isfinite(value)) return;
    problems += std::string(problems.empty() ? "" : ", ") + name;
    value = fallback;
  };
  positive(c.mass, defaults.mass, "mass");
  positive(c.bodySize.x, defaults.bodySize.x, "body width");
  positive(c.bodySize.y, defaults.bodySize.y, "body height");
  positive(c.bodySize.z, defaults.bodySize.z, "body length");
  positive(c.wheelRadius, defaults.wheelRadius, "wheel radius");
  positive(c.wheelWidth, defaults.wheelWidth, "wheel width");
  positive(c.frontTrack, defaults.frontTrack, "front track");
  positive(c.rearTrack, defaults.rearTrack, "rear track");
  positive(c.suspensionDistance, defaults.suspensionDistance, "suspension distance");
  positive(c.frontGrip, defaults.frontGrip, "front grip");
  positive(c.rearGrip, defaults.rearGrip, "rear grip");
  positive(c.maxspeed, defaults.maxspeed, "maxspeed");
  positive(c.engineTorque, defaults.engineTorque, "engine torque");
  positive(c.maxEngineRPM, defaults.maxEngineRPM, "max engine rpm");
  positive(c.brakeTorque, defaults.brakeTorque, "brake torque");
  // Written as a negated range test so that NaN also counts as bad; 0 and 1 are both allowed.
  if (!(c.frontBrakeShare >= 0 && c.frontBrakeShare <= 1)) {
    problems += std::string(problems.empty() ? "" : ", ") + "front brake share";
    c.frontBrakeShare = defaults.frontBrakeShare;
  }
  if (!(c.airDrag >= 0) || !std::isfinite(c.airDrag)) {
    problems += std::string(problems.empty() ? "" : ", ") + "air drag";
    c.airDrag = defaults.airDrag;
  }
  positive(c.maxSteerAngle, defaults.maxSteerAngle, "steer angle");
  if (c.gears < 1) {
    problems += std::string(problems.empty() ? "" : ", ") + "gears";
    c.gears = defaults.gears;
  }
  // Both axles are replaced together, since one default beside the other given value could still
  // be in the wrong order.
  if (c.frontAxle <= c.rearAxle) {
    problems += std::string(problems.empty() ? "" : ", ") + "axles";
    c.frontAxle = defaults.frontAxle;
    c.rearAxle = defaults.rearAxle;
  }
  // Runs after the maximum has been repaired, because it is measured against it: with a maximum of
  // 7000 a bad minimum becomes 910. This correction is not logged.
  if (c.minEngineRPM < 0 || c.minEngineRPM >= c.maxEngineRPM) c.minEngineRPM = c.maxEngineRPM * 0.13f;
  if (!problems.empty()) log::Error("Car definition: bad " + problems + "; using defaults for them");
  return c;
}

CarController& BuildCar(GameObject& root, const CarDefinition& definition) {
  CarDefinition d = Checked(definition);
  World& world = root.world();

  auto& body = root.AddComponent<Rigidbody>();
  body.SetMass(d.mass);
  // The controller later compares wheel positions with this point to tell front wheels from rear
  // ones and to share the weight between the axles.
  body.SetCenterOfMass(d.centerOfMass);
  body.SetAngularDrag(0.1f);

  GameObject& shell = world.CreateObject("Body", &root.transform());
  shell.tag = "BodyCollider";
  shell.layer = root.layer;
  auto& box = shell.AddComponent<BoxCollider>();
  box.size = d.bodySize;
  box.center = d.bodyCenter;
  box.friction = 0.4f;

  struct Spot {
    const char* name;
    float x, z;
  };
  // The order is relied on below: indices 0 and 1 get the front grip, and each index fills a fixed
  // controller slot. Negative x is left, so a track of 1.6 puts the wheels at -0.8 and 0.8.
  const Spot spots[] = {{"FrontLeftWheel", -d.frontTrack / 2, d.frontAxle},
                        {"FrontRightWheel", d.frontTrack / 2, d.frontAxle},
                        {"RearLeftWheel", -d.rearTrack / 2, d.rearAxle},
                        {"RearRightWheel", d.rearTrack / 2, d.rearAxle}};
  CarWheel* wheels[4];
  for (int i = 0; i < 4; ++i) {
    GameObject& w = world.CreateObject(spots[i].name, &root.transform());
    w.layer = root.layer;
    // This is the top of the suspension travel: the controller remembers it as the mount and shows
    // the wheel below it by the current suspension length.
    w.transform().SetLocalPosition({spots[i].x, d.wheelMountHeight, spots[i].z});
    auto& wheel = w.AddComponent<CarWheel>();
    wheel.radius = d.wheelRadius;
    wheel.width = d.wheelWidth;
    wheel.suspensionDistance = d.suspensionDistance;
    wheel.grip = i < 2 ? d.frontGrip : d.rearGrip;
    wheels[i] = &wheel;
  }

  GameObject& hood = world.CreateObject("HoodCamera", &root.transform());
  hood.transform().SetLocalPosition(d.hoodCameraPosition);

  // Added after the Rigidbody and wheels because the controller's set-up looks for both and gives
  // up with an error if either is absent.
  auto& car = root.AddComponent<CarController>();
  car.ApplyDefinition(d);
  car.FrontLeftWheel = wheels[0];
  car.FrontRightWheel = wheels[1];
  car.RearLeftWheel = wheels[2];
  car.RearRightWheel = wheels[3];
  car.hoodCamera = &hood.transform();
  return car;
}

TemplateRef MakeCarTemplate(std::string name, CarDefinition definition,
                            std::function<void(GameObject& root, CarController& car)> dress) {
  // The lambda keeps its own copy of the definition, so the caller's may go away. Dressing comes
  // after the build so it can find the body and wheels.
  return MakeTemplate(std::move(name), [definition, dress = std::move(dress)](GameObject& root) {
    CarController& car = BuildCar(root, definition);
    if (dress) dress(root, car);
  });
}

CarController* SpawnCar(const Template& carTemplate, Vector3 position, Quaternion rotation,
                        bool registerAsPlayerVehicle, bool isControllable, bool isEngineRunning) {
  World& world = World::Current();
  GameObject& root = world.Instantiate(carTemplate, position, rotation);
  CarController* car = root.GetComponent<CarController>();
  if (!car) {
    log::Error("SpawnCar: template \"" + carTemplate.name + "\" has no CarController");
    return nullptr;
  }
  car->registerAsPlayerVehicle = false;  // decided here, not by the template
  car->canControl = isControllable;
  // StartEngine leaves the engine off when the tank is empty; KillEngine also undoes a start made
  // by runEngineAtAwake.
  if (isEngineRunning) {
    car->StartEngine();
  } else {
    car->KillEngine();
  }
  if (registerAsPlayerVehicle) world.System<CarSceneManager>().RegisterPlayerVehicle(*car);
  return car;
}

}  // namespace velorand::car
