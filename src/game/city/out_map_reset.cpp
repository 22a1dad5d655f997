#include "game/city/out_map_reset.h"

#include <cmath>

#include "game/city/walking_character.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace velorand::game {

namespace {

void Place(Transform& t, const Transform& start) {
  t.SetPositionAndRotation(start.position(), start.rotation());
}

// The start point's heading about the vertical axis, in degrees.
float HeadingOf(const Transform& t) {
  Vector3 f = t.forward();
  return std::atan2(f.x, f.z) * kRad2Deg;
}

// A spot near the start where a standing person fits: the start itself when nothing solid but the
// ground is there, else the first free one of a few steps to either side (the player's car may be
// parked on the start). The ground itself does not count: the probe starts above it.
Vector3 FreeSpotNear(const Transform& start, const Transform& who) {
  const Vector3 halfSize{0.35f, 0.75f, 0.35f};
  const float lift = 0.3f + halfSize.y;  // the probe's centre above the start point
  auto isFree = [&](Vector3 at) {
    for (Collider* c :
         Physics::OverlapBox(at + Vector3{0, lift, 0}, halfSize, {}, kAllLayers, QueryTriggers::kIgnore)) {
      Rigidbody* body = c->attachedRigidbody();
      const Transform& owner = body ? body->transform() : c->transform();
      if (!owner.IsChildOf(who)) return false;
    }
    return true;
  };
  const Vector3 origin = start.position(), side = start.right();
  for (float step : {0.0f, -3.0f, 3.0f, -6.0f, 6.0f, -9.0f, 9.0f})
    if (Vector3 at = origin + side * step; isFree(at)) return at;
  return origin;
}

}  // namespace

void OutMapReset::Start() {
  StartRoutine(LookUpPlayerCar(PlayerCar));
}

void OutMapReset::OnTriggerEnter(Collider& other) {
  if (!StartPos) return;
  GameObject& entering = other.gameObject();
  if (entering.tag == "BodyCollider") {
    Transform& root = entering.transform().root();
    if (auto* car = root.gameObject().GetComponent<car::CarController>()) {
      // The player's own car, and no other: traffic and police cars wear the garage's look too.
      if (PlayerCar && car == PlayerCar.get()) Place(PlayerCar->transform(), *StartPos);
      // A drivable city car.
      if (root.gameObject().GetComponent<Drivable_Customs>()) Place(root, *StartPos);
    }
  }
  // The walking character stands up again at the start, turned the way the start faces.
  if (auto* walker = entering.GetComponent<WalkingCharacter>())
    walker->PlaceUpright(FreeSpotNear(*StartPos, entering.transform()), HeadingOf(*StartPos));
  // The tank, and the vehicles the character rides (the flying ones fall back from 50 m above).
  if (entering.GetComponent<TankResetMarker>()) Place(entering.transform(), *StartPos);
  for (OutMapResettable* vehicle : entering.GetComponents<OutMapResettable>()) {
    Transform& t = entering.transform();
    switch (vehicle->resetPlacement()) {
      case ResetPlacement::kAboveStart:
        t.SetPositionAndRotation(StartPos->position() + Vector3{0, 50, 0}, StartPos->rotation());
        break;
      case ResetPlacement::kOnStart:
        Place(t, *StartPos);
        break;
      case ResetPlacement::kLeftAlone:
        break;
    }
  }
}

}  // namespace velorand::game
