// An ammunition pick-up: walking into it with a weapon in hand adds its rounds to that weapon's
// reserve. A box for one kind of weapon is used up; a box for any weapon (switch ID -1) gives again
// on every visit.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand::game {

class AmmoBox : public Component {
 public:
  int AmmoCount = 32;
  int WeaponSwitchID = -1;

  void OnTriggerEnter(Collider& other) override;
};

// A fist's hit volume: while the character attacks, a pedestrian whose collider comes into the
// sphere around the fist is knocked down. The volume is a query around the hand each frame, since
// the hand moves with the animation rather than with a physics body.
class ThirdPersonController;

class FistTrigger : public Component {
 public:
  Ref<ThirdPersonController> Controller;
  float radius = 0.18f;

  void Update() override;
  // A collider came into the fist's volume.
  void Entered(Collider& other);

 private:
  std::vector<Ref<Collider>> inside_;
};

}  // namespace velorand::game
