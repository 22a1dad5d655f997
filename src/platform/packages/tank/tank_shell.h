// A tank shell in flight: it falls under gravity along a ballistic path, sweeping each step's stretch
// of path with a ray so no wall is skipped at shell speeds, and explodes on the first solid thing it
// meets (or when its time runs out). The blast is a template created where it struck (the particles,
// the sound and whatever else the scene gives it); everything within the blast radius is hurt through
// its hit receiver, once, and loose bodies are thrown outwards.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/template.h"

namespace velorand {
class Rigidbody;
}

namespace velorand::tank {

class TankShell : public Component {
 public:
  Vector3 velocity;           // m/s, set when fired
  float blastRadius = 6;      // m
  float blastImpulse = 9000;  // N·s given to a body at the blast's centre, falling to 0 at the radius
  float lifetime = 12;        // s before it bursts in the air
  std::uint32_t hitMask = 0xFFFFFFFFu;  // what it can strike (the layers of bullets in flight left out)
  TemplateRef blastTemplate;
  Ref<Rigidbody> firedFrom;  // the tank's body: the shell flies out through its own hull

  Event<Vector3> onExploded;  // where it burst

  bool exploded() const { return exploded_; }
  // Bursts here and now.
  void Explode(Vector3 point, Vector3 normal);

  void FixedUpdate() override;

 private:
  bool exploded_ = false;
  float age_ = 0;
};

}  // namespace velorand::tank
