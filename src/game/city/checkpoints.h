// A chain of checkpoints the player drives through in order, with an arrow that points at the next.
// Reaching the last one hides the arrow.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"

namespace velorand::game {

class Checkpoint : public Component {
 public:
  Event<> CheckpointActivated;

  // The player (its car's colliders or the walking character) entering the volume reaches it;
  // traffic passing through does not.
  void OnTriggerEnter(Collider& other) override;
};

// Floats above the player and turns to point at its target on the ground.
class GuideArrow : public Component {
 public:
  Ref<Transform> follow;  // the player
  Vector3 target;
  float height = 3.2f;  // above the player, m

  void LateUpdate() override;
};

class CheckpointController : public Component {
 public:
  std::vector<Ref<Checkpoint>> CheckpointsList;
  Ref<GameObject> Arrow;
  Ref<Checkpoint> CurrentCheckpoint;
  int32_t CheckpointId = 0;

  void Start() override;

 private:
  void MakeCurrent(Checkpoint& checkpoint);
  void Reached();
  ListenerHandle listening_;
};

}  // namespace velorand::game
