// The motorbike as the city places it: the physics body with its frame, bar and tyre colliders, the
// procedural model under a lean pivot, the wheels and steering the controller moves, the engine
// sound and the controller itself, left disabled (parked on its side stand) until someone rides it.
//
// Named objects for whoever seats a rider, direct children of the root:
//   "EnterZone"     a trigger sphere 3 m round the bike, on the ignore-raycast layer (the walking
//                   character's capsule touches it, ray casts pass through it)
//   "GetOutPos"     on the ground beside the bike, on its left (the side riders get off)
//   "PlayerSitPos"  on the seat; the rider's figure goes here, its origin at the hips' seat
//   "RH", "LH"      the right and left grips (they turn with the steering)
//   "RF", "LF"      the right and left foot pegs
//   "SPINE"         above the seat, where a seated back would be (unused by the rider's pose)
// The seat, grip and peg objects follow their places on the leaning, steering model every frame the
// bike is ridden, so a rider on them leans and steers with it.
#pragma once

#include "platform/core/math.h"

namespace velorand {
class GameObject;
class World;
}  // namespace velorand

namespace velorand::content {

// The bike standing at `position` (its tyres on the ground there), facing `headingDeg` clockwise
// from +z seen from above.
GameObject& MakeMotorbike(World& world, const Vector3& position, float headingDeg);

}  // namespace velorand::content
