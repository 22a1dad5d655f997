// Small components of a city scene's start: the start-up cover that removes itself, and the one-time
// hint that tells the player how to find the car.
#pragma once

#include "platform/engine/world.h"

namespace velorand::game {

// On the start-up cover: destroys its own object 2 s after the scene starts. Until then it stays the
// last of its siblings, drawn over (and hit before) every other part of the HUD, the panels that put
// themselves on top when they open included.
class FirstInitCity : public Component {
 public:
  void Start() override;
  void LateUpdate() override;
};

class HintForVehicleLoaction : public Component {
 public:
  Ref<GameObject> HintPanel;

  // Shows the hint unless the plain entry "HintVehicleLocationFirst" reads exactly 1.
  void Start() override;
  // The hint's confirm button: never show it again on this device.
  void OkIAgree();
};

}  // namespace velorand::game
