/*
 * Drops a character as a set of mass points held together by fixed-length links, then returns it
 * to its animation. Ragdolize takes the points from the current pose and switches the animator
 * off; each physics step moves them, and LateUpdate turns the bones to match. Once getUpTime has
 * passed and the body lies still, FixedUpdate stores the bones' pose, switches the animator on,
 * and LateUpdate blends from the one to the other. state_ decides which of these runs, and timer_
 * serves both the fall and the blend.
 */
#include "platform/packages/tps/ragdoll.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace velorand::tps {

namespace {

using B = anim::HumanBone;

// The joints that carry mass, and the links that hold them together (bones plus braces across the
// torso so it keeps its shape).
constexpr B kPointBones[] = {B::kHips,          B::kUpperChest,    B::kHead,          B::kLeftUpperArm,
                             B::kLeftLowerArm,  B::kLeftHand,      B::kRightUpperArm, B::kRightLowerArm,
                             B::kRightHand,     B::kLeftUpperLeg,  B::kLeftLowerLeg,  B::kLeftFoot,
                             B::kRightUpperLeg, B::kRightLowerLeg, B::kRightFoot};
// The first fourteen links join the fifteen points into one tree; the other eight are the braces.
// Both ends of a link must be listed in kPointBones, because Build uses their indices as they
// come.
constexpr std::pair<B, B> kLinks[] = {
    {B::kHips, B::kUpperChest},
    {B::kUpperChest, B::kHead},
    {B::kUpperChest, B::kLeftUpperArm},
    {B::kLeftUpperArm, B::kLeftLowerArm},
    {B::kLeftLowerArm, B::kLeftHand},
    {B::kUpperChest, B::kRightUpperArm},
    {B::kRightUpperArm, B::kRightLowerArm},
    {B::kRightLowerArm, B::kRightHand},
    {B::kHips, B::kLeftUpperLeg},
    {B::kLeftUpperLeg, B::kLeftLowerLeg},
    {B::kLeftLowerLeg, B::kLeftFoot},
    {B::kHips, B::kRightUpperLeg},
    {B::kRightUpperLeg, B::kRightLowerLeg},
    {B::kRightLowerLeg, B::kRightFoot},
    {B::kLeftUpperArm, B::kRightUpperArm},
    {B::kLeftUpperLeg, B::kRightUpperLeg},
    {B::kLeftUpperArm, B::kLeftUpperLeg},
    {B::kRightUpperArm, B::kRightUpperLeg},
    {B::kLeftUpperArm, B::kRightUpperLeg},
    {B::kRightUpperArm, B::kLeftUpperLeg},
    {B::kHead, B::kLeftUpperArm},
    {B::kHead, B::kRightUpperArm},
    // Nothing spans a knee or an elbow: the limbs are free hinges that may fold flat or bend the wrong
    // way. A fallen body mostly lies with them straight; a hip-to-foot or shoulder-to-hand link with a
    // least length would be the way to stop it.
};
constexpr float kPointRadius = 0.07f;

}  // namespace

void Ragdoll::Awake() {
  if (!skeleton) skeleton = gameObject().GetComponent<anim::Skeleton>();
  if (!animator) animator = gameObject().GetComponent<anim::Animator>();
}

int Ragdoll::PointOf(B bone) const {
  for (size_t i = 0; i < points_.size(); ++i)
    if (points_[i].bone == bone) return static_cast<int>(i);
  return -1;
}

// The points count in every state but kAnimated, so during the blend this still gives where the
// simulated hips came to rest.
Vector3 Ragdoll::hipsPosition() const {
  int i = PointOf(B::kHips);
  if (i >= 0 && state_ != RagdollState::kAnimated) return points_[i].position;
  Transform* hips = skeleton ? skeleton->bone(B::kHips) : nullptr;
  return hips ? hips->position() : transform().position();
}

// Link lengths are measured from the pose at this moment, so the body keeps its own proportions.
// Equal current and previous positions mean a point at rest.
void Ragdoll::Build() {
  points_.clear();
  links_.clear();
  for (B b : kPointBones) {
    Transform* t = skeleton->bone(b);
    Vector3 p = t ? t->position() : transform().position();
    points_.push_back({b, p, p});
  }
  for (auto [a, b] : kLinks) {
    int ia = PointOf(a), ib = PointOf(b);
    links_.push_back({ia, ib, Vector3::Distance(points_[ia].position, points_[ib].position)});
  }
}

void Ragdoll::SetState(RagdollState state) {
  if (state == RagdollState::kRagdolled) {
    Ragdolize();
    return;
  }
  if (!skeleton) return;
  state_ = state;
  if (state == RagdollState::kAnimated && animator) animator->SetEnabled(true);
}

// A hit on a body already down keeps its points and links, but its motion is replaced by the given
// velocity and the Rigidbody's is not added again. Only the point nearest to `at` gets the kick;
// the links pass it on to the rest.
void Ragdoll::Ragdolize(Vector3 velocity, Vector3 at, Vector3 kick) {
  if (!skeleton) return;
  bool wasRagdolled = state_ == RagdollState::kRagdolled || state_ == RagdollState::kWaitForStable;
  if (!wasRagdolled) Build();
  float dt = Time::fixedDeltaTime();
  if (auto* body = gameObject().GetComponent<Rigidbody>())
    velocity = velocity + (wasRagdolled ? Vector3{} : body->velocity());
  int nearest = -1;
  float best = 1e30f;
  for (size_t i = 0; i < points_.size(); ++i) {
    float d = (points_[i].position - at).SqrMagnitude();
    if (d < best) best = d, nearest = static_cast<int>(i);
  }
  for (size_t i = 0; i < points_.size(); ++i) {
    Vector3 v = velocity + (static_cast<int>(i) == nearest ? kick : Vector3{});
    // Speed is stored as the distance covered in one physics step: 5 m/s at a 0.02 s step puts
    // previous 0.1 m behind.
    points_[i].previous = points_[i].position - v * dt;
  }
  state_ = RagdollState::kRagdolled;
  timer_ = 0;
  stillFor_ = 0;
  if (animator) animator->SetEnabled(false);
}

void Ragdoll::FixedUpdate() {
  if (state_ != RagdollState::kRagdolled && state_ != RagdollState::kWaitForStable) return;
  float dt = Time::deltaTime();
  Simulate(dt);
  timer_ += dt;
  if (state_ == RagdollState::kRagdolled && timer_ >= getUpTime) state_ = RagdollState::kWaitForStable;
  if (state_ == RagdollState::kWaitForStable) {
    float moving = 0;
    for (auto& p : points_)
      moving = std::max(moving, (p.position - p.previous).Magnitude() / std::max(dt, 1e-4f));
    // The fastest point decides, and one reading of 0.2 m/s or more restarts the count. Simulate
    // rewrites previous on contact, so this is the motion left after friction.
    stillFor_ = moving < 0.2f ? stillFor_ + dt : 0;
    if (stillFor_ > 0.3f) {
      // Stand up where the body lies: the root moves under the hips, then the animation blends in.
      Vector3 hips = points_[PointOf(B::kHips)].position;
      Vector3 root = transform().position();
      // Only x and z follow the hips; the root keeps its own height.
      transform().SetPosition({hips.x, root.y, hips.z});
      for (int i = 0; i < anim::kBoneCount; ++i)
        if (Transform* t = skeleton->bones[i].get()) {
          blendFrom_[i] = t->rotation();
          blendFromPosition_[i] = t->position();
        }
      state_ = RagdollState::kBlendToAnim;
      // From here timer_ measures the blend, which LateUpdate advances.
      timer_ = 0;
      if (animator) animator->SetEnabled(true);
    }
  }
}

// Verlet integration: velocity is implied by the last two positions, so moving a point for a link
// or a contact also changes its speed.
void Ragdoll::Simulate(float dt) {
  Vector3 g = Physics::gravity();
  const float damping = 0.99f;
  for (auto& p : points_) {
    Vector3 v = (p.position - p.previous) * damping;
    p.previous = p.position;
    p.position = p.position + v + g * (dt * dt);
  }
  // Correcting one link disturbs its neighbours, so the passes repeat to bring them all close to
  // length.
  for (int iteration = 0; iteration < 6; ++iteration) {
    for (const Link& l : links_) {
      Point& a = points_[l.a];
      Point& b = points_[l.b];
      Vector3 d = b.position - a.position;
      float len = d.Magnitude();
      if (len < 1e-6f) continue;
      // Each end takes half the error: a 1 m link stretched to 1.2 m moves both ends 0.1 m
      // inwards. A link that is too short gives a negative factor and pushes them apart.
      Vector3 fix = d * ((len - l.length) / len * 0.5f);
      a.position += fix;
      b.position -= fix;
    }
  }
  // Collisions: the ground under each point, and anything it moved through since the last step.
  for (auto& p : points_) {
    RaycastHit hit;
    Vector3 move = p.position - p.previous;
    float m = move.Magnitude();
    if (m > 1e-5f && Physics::Raycast(p.previous, move / m, hit, m + kPointRadius, collisionMask,
                                      QueryTriggers::kIgnore)) {
      p.position = hit.point + hit.normal * kPointRadius;
      // Friction: most of the sliding along the surface is lost.
      Vector3 v = p.position - p.previous;
      Vector3 along = Vector3::ProjectOnPlane(v, hit.normal);
      // The part of the motion along the normal is dropped, so a point does not bounce.
      p.previous = p.position - along * 0.4f;
    }
    // Starting half a metre up finds the floor even for a point that has sunk into it or hardly
    // moved, which the ray above skips.
    if (Physics::Raycast(p.position + Vector3{0, 0.5f, 0}, Vector3::Down(), hit, 0.5f + kPointRadius,
                         collisionMask, QueryTriggers::kIgnore)) {
      float floor = hit.point.y + kPointRadius;
      if (p.position.y < floor) {
        p.position.y = floor;
        Vector3 v = p.position - p.previous;
        p.previous = p.position - Vector3{v.x * 0.5f, 0, v.z * 0.5f};
      }
    }
  }
}

void Ragdoll::LateUpdate() {
  if (state_ == RagdollState::kRagdolled || state_ == RagdollState::kWaitForStable) {
    PoseBones();
    return;
  }
  if (state_ == RagdollState::kBlendToAnim) {
    timer_ += Time::deltaTime();
    float t = mathf::Clamp01(timer_ / blendTime);
    // The animator has posed the bones this frame; pull them back towards where the ragdoll left them.
    for (int i = 0; i < anim::kBoneCount; ++i)
      if (Transform* b = skeleton->bones[i].get()) {
        b->SetRotation(Quaternion::Slerp(blendFrom_[i], b->rotation(), t));
        // Only the hips blend their position; the other bones blend rotation alone.
        if (i == anim::Index(B::kHips))
          b->SetPosition(Vector3::Lerp(blendFromPosition_[i], b->position(), t));
      }
    // At t = 1 the bones hold the animator's pose, so the state can change without a jump.
    if (t >= 1) state_ = RagdollState::kAnimated;
  }
}

void Ragdoll::PoseBones() {
  anim::Skeleton& sk = *skeleton;
  auto pos = [&](B b) { return points_[PointOf(b)].position; };
  Vector3 hips = pos(B::kHips);
  Vector3 up = (pos(B::kUpperChest) - hips).Normalized();
  // Shoulder and hip lines are added, so a twisted torso faces midway between them.
  Vector3 right =
      (pos(B::kRightUpperArm) - pos(B::kLeftUpperArm)) + (pos(B::kRightUpperLeg) - pos(B::kLeftUpperLeg));
  Vector3 forward = Vector3::Cross(right, up);
  // With the points collapsed or in line there is no facing to derive, so the bones are left as
  // they are.
  if (forward.SqrMagnitude() < 1e-8f || up.SqrMagnitude() < 1e-8f) return;
  Quaternion torso = Quaternion::LookRotation(forward.Normalized(), up);
  if (Transform* t = sk.bone(B::kHips)) t->SetPositionAndRotation(hips, torso);
  for (B b : {B::kSpine, B::kChest, B::kUpperChest, B::kNeck})
    if (Transform* t = sk.bone(b)) t->SetRotation(torso);
  // Each limb bone turns its rest direction (down for limbs, up for the neck) to its child point.
  auto aim = [&](B bone, B child, Vector3 restDir) {
    Transform* t = sk.bone(bone);
    Transform* parent = t ? t->parent() : nullptr;
    if (!t || !parent) return;
    Quaternion base = parent->rotation();
    Vector3 want = pos(child) - t->position();
    if (want.SqrMagnitude() < 1e-8f) return;
    t->SetRotation(Quaternion::FromToRotation(base * restDir, want.Normalized()) * base);
  };
  aim(B::kNeck, B::kHead, Vector3::Up());
  aim(B::kLeftUpperArm, B::kLeftLowerArm, Vector3::Down());
  aim(B::kLeftLowerArm, B::kLeftHand, Vector3::Down());
  aim(B::kRightUpperArm, B::kRightLowerArm, Vector3::Down());
  aim(B::kRightLowerArm, B::kRightHand, Vector3::Down());
  aim(B::kLeftUpperLeg, B::kLeftLowerLeg, Vector3::Down());
  aim(B::kLeftLowerLeg, B::kLeftFoot, Vector3::Down());
  aim(B::kRightUpperLeg, B::kRightLowerLeg, Vector3::Down());
  aim(B::kRightLowerLeg, B::kRightFoot, Vector3::Down());
}

}  // namespace velorand::tps
