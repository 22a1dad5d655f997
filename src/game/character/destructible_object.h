// A prop that breaks: a bullet, or any body striking it faster than 5 m/s, swaps it for its broken
// version (which falls apart and is removed after a while), optionally with a moment of slow motion.
#pragma once

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/template.h"

namespace velorand::game {

class DestructibleObject : public Component {
 public:
  float Strength = 0;
  TemplateRef FracturedObject;
  Vector3 PositionOffset;
  float TimeToDestroy = 15;
  bool IsFractured = false;
  bool DoSlowmotionWhenDestroy = false;
  bool DoSlowmotionWhenPlayerIsJumping = false;

  // The break routine (runs at most once to completion).
  void Break();

  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;

 private:
  Routine BreakRoutine();
};

}  // namespace velorand::game
