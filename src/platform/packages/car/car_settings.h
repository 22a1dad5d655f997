// The car package's settings, one per world: they hold for every car until something changes them.
// Cars read them every physics step, so a change applies at once.
#pragma once

#include "platform/engine/world.h"

namespace velorand::car {

// Handling presets: simulator keeps grip; drift gives the rear tyres much less grip so the tail
// slides out under power and in hard turns.
enum class BehaviorType { kSimulator, kDrift };

// How the touch driving controls steer.
enum class MobileController { kTiltSteering = 1, kTouchButtons = 2, kSteeringWheel = 3 };

struct BehaviorPreset {
  float frontGrip = 1;  // multiplies the cars' own tyre grip
  float rearGrip = 1;
  float counterSteer = 0;  // the front wheels turn into a slide by this fraction of the slip angle
  float slipLimit = 0;     // degrees; past this the body's yaw into the slide is held back (0: never)
};

class CarSettings : public WorldSystem {
 public:
  explicit CarSettings(World&) {}
  // The current world's settings.
  static CarSettings& Instance();

  BehaviorType behaviorType = BehaviorType::kSimulator;
  MobileController mobileController = MobileController::kTouchButtons;
  bool useAutomaticGear = true;
  bool useSkidmarks = true;

  BehaviorPreset simulator{1.0f, 1.0f, 0.0f, 0.0f};
  BehaviorPreset drift{1.0f, 0.5f, 0.5f, 40.0f};

  const BehaviorPreset& behavior() const { return behaviorType == BehaviorType::kDrift ? drift : simulator; }
};

}  // namespace velorand::car
