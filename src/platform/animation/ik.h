// Two-bone inverse kinematics: turns the upper and lower bone of a limb so that its end reaches a
// target, bending in the plane the limb already bends in (or towards `hint` when it is straight).
#pragma once

#include "platform/engine/transform.h"

namespace velorand::anim {

// `weight` 0..1 moves the end from where the clip put it to the target.
void SolveTwoBoneIK(Transform& upper, Transform& lower, Transform& end, Vector3 target, Vector3 hint,
                    float weight);
// Turns `bone` so that its forward axis points more towards `point` (weight 0..1, at most maxDegrees).
void TurnTowards(Transform& bone, Vector3 point, float weight, float maxDegrees);

}  // namespace velorand::anim
