/*
 * Swaps a prop for its broken copy when something hits it hard enough. The contact events and
 * outside callers such as Bullet all go through Break, and IsFractured lets the swap happen once
 * however many of them report the same hit.
 */
#include "game/character/destructible_object.h"

#include "game/character/third_person_controller.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/tps/camera_rig.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace velorand::game {

void DestructibleObject::Break() {
  StartRoutine(BreakRoutine());
}

Routine DestructibleObject::BreakRoutine() {
  // The whole prop lives on for 0.01 s after the swap; without this check, a second hit in that
  // time would spawn another broken copy.
  if (!IsFractured) {
    bool wasFractured = IsFractured;
    if (FracturedObject) {
      GameObject& broken = world().Instantiate(*FracturedObject, transform().position() + PositionOffset,
                                               transform().rotation());
      world().Destroy(gameObject(), 0.01f);
      world().Destroy(broken, TimeToDestroy);
      IsFractured = true;
      log::Info(gameObject().name + " broke");
    } else {
      // The prop stays whole and IsFractured stays false, so a later hit comes through here again.
      log::Info("There is no 'Fractured Object' linked in " + gameObject().name);
    }
    if (!wasFractured) {
      auto* rig = world().FindObjectOfType<tps::CameraRig>();
      if (DoSlowmotionWhenDestroy && rig) rig->SlowMotion(0.1f, 5);
      auto* walker = world().FindObjectOfType<ThirdPersonController>();
      if (DoSlowmotionWhenPlayerIsJumping && rig && walker && walker->IsJumping) rig->SlowMotion(0.1f, 5);
    }
  }
  // The co_await makes this function a coroutine, as its Routine return type requires.
  co_await EndOfFrame();
}

void DestructibleObject::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("Bullet")) Break();
}

void DestructibleObject::OnCollisionEnter(const Collision& collision) {
  // A bullet breaks the prop at any speed. Anything else needs a rigidbody and more than 5 m/s:
  // exactly 5 is not enough.
  if (collision.gameObject().CompareTag("Bullet") || (collision.rigidbody && collision.relativeSpeed() > 5))
    Break();
}

void DestructibleObject::OnCollisionStay(const Collision& collision) {
  // Speed counts only at first contact, so a body resting against the prop does not break it.
  if (collision.gameObject().CompareTag("Bullet")) Break();
}

}  // namespace velorand::game
