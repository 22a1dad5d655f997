// Street furniture and signs that break when the player's car runs into them (faster than 5 m/s) or
// a shell hits them.
#pragma once

#include "platform/core/math.h"
#include "platform/engine/component.h"

namespace velorand::game {

// Its children are its broken pieces, hidden until it breaks; then its own mesh goes, the pieces fly
// and everything is removed after 3 s.
class DestroyCityObjects : public Component {
 public:
  static constexpr float kBreakSpeed = 5, kRemoveAfter = 3;

  void OnCollisionEnter(const Collision& collision) override;
  void DestroyWithBulletTank();
  bool broken() const { return broken_; }

 private:
  void Break(Vector3 push);
  bool broken_ = false;
};

// A sign that is knocked over and removed after 8 s.
class DestroyCitySigns : public Component {
 public:
  static constexpr float kBreakSpeed = 5, kRemoveAfter = 8;

  void OnCollisionEnter(const Collision& collision) override;
  bool knocked() const { return knocked_; }

 private:
  bool knocked_ = false;
};

// How fast the player's body came into a contact, or 0 when the other side is not the player's.
float PlayerImpactSpeed(const Collision& collision, Vector3* velocity = nullptr);

}  // namespace velorand::game
