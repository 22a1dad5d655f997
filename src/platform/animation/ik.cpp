/*
 * Bends a limb to reach a target and turns a single bone towards a point. Both work on the
 * transforms as they stand, so the pose must be applied first. SolveTwoBoneIK first sets the two
 * joint angles so that the end lies at the right distance, then swings the whole limb onto the
 * target's direction.
 */
#include "platform/animation/ik.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"

namespace velorand::anim {

namespace {

float AngleBetween(Vector3 a, Vector3 b) {
  // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN.
  float d = Vector3::Dot(a.Normalized(), b.Normalized());
  return std::acos(mathf::Clamp(d, -1.0f, 1.0f));
}

}  // namespace

void SolveTwoBoneIK(Transform& upper, Transform& lower, Transform& end, Vector3 target, Vector3 hint,
                    float weight) {
  weight = mathf::Clamp01(weight);
  if (weight <= 0) return;
  Vector3 a = upper.position(), b = lower.position(), c = end.position();
  Vector3 t = Vector3::Lerp(c, target, weight);
  float lab = (b - a).Magnitude(), lcb = (c - b).Magnitude();
  if (lab < 1e-5f || lcb < 1e-5f) return;
  const float eps = 1e-3f;
  // Keeps the three lengths a real triangle. Bones of 0.25 and 0.23 reach 0.479 at most, so a
  // farther target leaves the limb almost straight.
  float lat = mathf::Clamp((t - a).Magnitude(), eps, lab + lcb - eps);

  float acab0 = AngleBetween(c - a, b - a);
  float babc0 = AngleBetween(a - b, c - b);
  // Law of cosines for the wanted angles at the upper and middle joints. Bones of 0.37 and 0.36
  // spanning 0.5 need about 86 degrees at the middle joint.
  float acab1 = std::acos(mathf::Clamp((lcb * lcb - lab * lab - lat * lat) / (-2 * lab * lat), -1.0f, 1.0f));
  float babc1 = std::acos(mathf::Clamp((lat * lat - lab * lab - lcb * lcb) / (-2 * lab * lcb), -1.0f, 1.0f));

  // The plane of the bend: the limb's own, or the hint's when the limb is (nearly) straight.
  Vector3 axis0 = Vector3::Cross(c - a, b - a);
  if (axis0.SqrMagnitude() < 1e-8f || babc0 > kPi * 0.995f) axis0 = Vector3::Cross(c - a, hint);
  axis0 = axis0.Normalized();
  if (axis0.SqrMagnitude() == 0) return;
  Vector3 axis1 = Vector3::Cross(c - a, t - a).Normalized();

  Quaternion aRot = upper.rotation(), bRot = lower.rotation();
  // The turns are multiplied on the right of the local rotations, so the world axis is first
  // brought into each bone's own frame. Both world rotations are read before either bone moves.
  Quaternion r0 = Quaternion::AngleAxis((acab1 - acab0) * kRad2Deg, Quaternion::Inverse(aRot) * axis0);
  Quaternion r1 = Quaternion::AngleAxis((babc1 - babc0) * kRad2Deg, Quaternion::Inverse(bRot) * axis0);
  upper.SetLocalRotation(upper.localRotation() * r0);
  lower.SetLocalRotation(lower.localRotation() * r1);
  if (axis1.SqrMagnitude() > 0) {
    // Re-measure after the bend: the end now lies at the right distance, only its direction differs.
    Vector3 c2 = end.position();
    float turn = AngleBetween(c2 - a, t - a);
    Vector3 axis2 = Vector3::Cross(c2 - a, t - a).Normalized();
    if (axis2.SqrMagnitude() > 0)
      upper.SetLocalRotation(
          upper.localRotation() *
          Quaternion::AngleAxis(turn * kRad2Deg, Quaternion::Inverse(upper.rotation()) * axis2));
  }
}

void TurnTowards(Transform& bone, Vector3 point, float weight, float maxDegrees) {
  weight = mathf::Clamp01(weight);
  if (weight <= 0) return;
  Vector3 to = point - bone.position();
  if (to.SqrMagnitude() < 1e-8f) return;
  Quaternion full = Quaternion::FromToRotation(bone.forward(), to.Normalized());
  // The limit comes before the weight: a point 90 degrees away with maxDegrees 60 and weight 0.5
  // turns the bone by 30.
  Quaternion limited = Quaternion::RotateTowards(Quaternion::Identity(), full, maxDegrees);
  bone.SetRotation(Quaternion::Slerp(Quaternion::Identity(), limited, weight) * bone.rotation());
}

}  // namespace velorand::anim
