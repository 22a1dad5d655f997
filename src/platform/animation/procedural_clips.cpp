/*
 * Builds the humanoid's clips as functions of time rather than stored keyframes. Each public
 * function gives Make a length, a loop flag, a root speed and a lambda that writes bone angles
 * into a Pose, and each call creates a new Clip. Looping motion comes from sines and one-shot
 * motion from Ramp windows, while helpers such as Crouched, Blow and Holding supply key poses that
 * several clips share. A lambda sets only the bones it needs, so the pose handed to it must start
 * from rest.
 */
#include "platform/animation/procedural_clips.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace velorand::anim::clips {

namespace {

using B = HumanBone;
// One full turn in radians: t / length * kTau completes one cycle per loop, so the pose at the
// wrap meets the pose at the start.
constexpr float kTau = 2 * kPi;

// Events are stored in the order given, without sorting, so callers must list them by time.
ClipPtr Make(std::string name, float length, bool loop, float rootSpeed,
             std::function<void(float, Pose&)> sample, std::vector<AnimationEvent> events = {}) {
  auto c = std::make_shared<Clip>();
  c->name = std::move(name);
  c->length = length;
  c->loop = loop;
  c->rootSpeed = rootSpeed;
  c->sample = std::move(sample);
  c->events = std::move(events);
  return c;
}

// 0 -> 1 smoothly over the window [a, b] of x.
float Ramp(float x, float a, float b) {
  // The cubic has zero slope at both ends, so a movement starts and stops softly. A quarter of the
  // way through the window it gives 0.156, halfway 0.5. The window needs a and b to differ.
  float t = mathf::Clamp01((x - a) / (b - a));
  return t * t * (3 - 2 * t);
}

// A gait: legs swing by `stride` degrees, knees bend up to `knee`, arms swing by `arm` with elbows at
// `elbow`, the torso leans by `lean` and the hips bob by `bob` metres.
struct Gait {
  // Walk, Run and Sprint fill these by position, so a changed order would alter the gaits without
  // a compile error. `twist` is the spine's yaw in degrees, which chest and hips counter.
  float stride, knee, arm, elbow, lean, bob, twist;
};

void SampleGait(const Gait& g, float phase, Pose& p) {
  float s = std::sin(phase);
  float c = std::cos(phase);
  // The legs take opposite signs, and each arm swings against the leg on its own side.
  p.Set(B::kLeftUpperLeg, -g.stride * s);
  p.Set(B::kRightUpperLeg, g.stride * s);
  // A knee folds while its leg swings through, and stays nearly straight while it carries the body.
  p.Set(B::kLeftLowerLeg, 5 + g.knee * std::max(0.0f, c));
  // Half a cycle after the left knee. With Walk's 50 a knee goes from 5 to 55 degrees and stays at
  // 5 for the other half of the cycle.
  p.Set(B::kRightLowerLeg, 5 + g.knee * std::max(0.0f, -c));
  p.Set(B::kLeftFoot, -8 * s);
  p.Set(B::kRightFoot, 8 * s);
  p.Set(B::kLeftUpperArm, g.arm * s, 0, -6);
  p.Set(B::kRightUpperArm, -g.arm * s, 0, 6);
  p.Set(B::kLeftLowerArm, -g.elbow);
  p.Set(B::kRightLowerArm, -g.elbow);
  p.Set(B::kSpine, g.lean, g.twist * s, 0);
  p.Set(B::kChest, 0, -g.twist * s * 1.5f, 0);
  p.Set(B::kHips, 0, -g.twist * s * 0.5f, 0);
  // The absolute value makes the hips dip twice per cycle, at phases 0 and pi, which is also when
  // GaitClip raises its footsteps.
  p.hipsOffset = {0, -g.bob * std::fabs(c), 0};
}

// One cycle of two steps fills `length`, so the second footstep falls at half of it. Run takes
// 0.72 s at 3 m/s: 2.16 m per cycle, with footsteps at 0 and 0.36 s. The lambda captures by value
// because it outlives this call.
ClipPtr GaitClip(std::string name, float length, float speed, Gait g) {
  return Make(std::move(name), length, true, speed,
              [g, length](float t, Pose& p) { SampleGait(g, t / length * kTau, p); },
              {{0.0f, "footstep"}, {length * 0.5f, "footstep"}});
}

void Crouched(Pose& p, float walkPhase, float walk) {
  // `walk` scales the swing; at 0 the phase has no effect and the crouch is still.
  float s = std::sin(walkPhase) * walk;
  p.Set(B::kLeftUpperLeg, -70 - 20 * s);
  p.Set(B::kRightUpperLeg, -70 + 20 * s);
  p.Set(B::kLeftLowerLeg, 105);
  p.Set(B::kRightLowerLeg, 105);
  p.Set(B::kLeftFoot, -30);
  p.Set(B::kRightFoot, -30);
  p.Set(B::kSpine, 25);
  p.Set(B::kChest, 5);
  p.Set(B::kNeck, -20);
  p.Set(B::kLeftUpperArm, -30 + 10 * s, 0, -8);
  p.Set(B::kRightUpperArm, -30 - 10 * s, 0, 8);
  p.Set(B::kLeftLowerArm, -50);
  p.Set(B::kRightLowerArm, -50);
  // Lowers the hips by about what the bent legs lose in height. With the default sizes, a thigh at
  // 70 degrees and a shin at 35 reach 0.37 * cos 70 + 0.36 * cos 35 = 0.42 down instead of 0.73.
  p.hipsOffset = {0, -0.30f, -0.05f};
}

// One arm thrown forward: `up` lifts the fist from straight ahead into an uppercut.
void Blow(Pose& p, bool left, float amount, float up) {
  B upper = left ? B::kLeftUpperArm : B::kRightUpperArm;
  B lower = left ? B::kLeftLowerArm : B::kRightLowerArm;
  B guardUpper = left ? B::kRightUpperArm : B::kLeftUpperArm;
  B guardLower = left ? B::kRightLowerArm : B::kLeftLowerArm;
  // The sign of the yaw that brings the striking shoulder forward.
  float side = left ? 1.0f : -1.0f;
  // `amount` runs from 0, the fist held back at the guard, to 1, full reach. A straight punch ends
  // at -88 and -10, an almost straight arm; with `up` at 45 the uppercut ends at -133 and -55.
  p.Set(upper, mathf::LerpUnclamped(-40, -88 - up, amount), side * -10 * amount, 0);
  p.Set(lower, mathf::LerpUnclamped(-110, -10 - up, amount));
  p.Set(guardUpper, -45, 0, 0);
  p.Set(guardLower, -120);
  p.Set(B::kSpine, 5, side * 25 * amount, 0);
  p.Set(B::kChest, 0, side * 15 * amount, 0);
  p.Set(B::kLeftUpperLeg, -20);
  p.Set(B::kRightUpperLeg, 10);
  p.Set(B::kLeftLowerLeg, 20);
  p.Set(B::kRightLowerLeg, 15);
  p.hipsOffset = {0, -0.04f, 0};
}

ClipPtr PunchClip(std::string name, bool left, float up, std::string event) {
  return Make(std::move(name), 0.55f, false, 0,
              [left, up](float t, Pose& p) {
                // Out by 0.2 s, held until 0.3, back by 0.5. The hit event sits at 0.2, the first
                // moment of full reach, so the two times must change together.
                float out = Ramp(t, 0.05f, 0.2f) * (1 - Ramp(t, 0.3f, 0.5f));
                Blow(p, left, out, up);
              },
              {{0.2f, std::move(event)}});
}

// A pistol held out at arm's length in both hands, the body square to the aim; a long gun shouldered,
// the body turned a little to the right so that the left hand reaches the fore-grip, the head turned
// back to the aim and lowered to the stock.
void Holding(Pose& p, WeaponKind kind, float kick) {
  // `kick` is 1 at full recoil and 0 at steady aim; Aim also passes small negative values. Only
  // bones in UpperBody() are set, so a layer with that mask loses nothing and leaves the legs to
  // another clip.
  if (kind == WeaponKind::kPistol) {
    p.Set(B::kRightUpperArm, -85 - kick * 8, -10, 0);
    p.Set(B::kRightLowerArm, -4 - kick * 10);
    p.Set(B::kLeftUpperArm, -82 - kick * 8, 28, 0);
    p.Set(B::kLeftLowerArm, -14);
    p.Set(B::kRightHand, kick * -10);
    p.Set(B::kSpine, 0, 3, 0);
    p.Set(B::kChest, -kick * 3, 3, 0);
    p.Set(B::kNeck, 0, -5, 0);
  } else {
    p.Set(B::kRightUpperArm, -35 - kick * 4, 0, 35);
    p.Set(B::kRightLowerArm, -95);
    p.Set(B::kLeftUpperArm, -75, 30, 0);
    p.Set(B::kLeftLowerArm, -20);
    p.Set(B::kSpine, 0, 20, 0);
    p.Set(B::kChest, -kick * 3, 20, 0);
    // Spine and chest yaw 20 degrees each, so -35 leaves the head about 5 degrees off the aim.
    p.Set(B::kNeck, 6, -35, 0);
  }
}

}  // namespace

ClipPtr Idle() {
  return Make("Idle", 3.0f, true, 0, [](float t, Pose& p) {
    float b = std::sin(t / 3.0f * kTau);
    p.Set(B::kChest, 1.5f * b);
    p.Set(B::kLeftUpperArm, 2 * b, 0, -5);
    p.Set(B::kRightUpperArm, 2 * b, 0, 5);
    p.Set(B::kLeftLowerArm, -8);
    p.Set(B::kRightLowerArm, -8);
    p.Set(B::kHead, 0, 6 * std::sin(t / 3.0f * kTau * 0.5f), 0);
    // Adding 1 keeps the offset between -0.01 and 0, so breathing never lifts the hips above rest.
    p.hipsOffset = {0, -0.005f * (1 + b), 0};
  });
}

ClipPtr Walk() {
  return GaitClip("Walk", 1.0f, 1.5f, {28, 50, 22, 15, 3, 0.03f, 6});
}
ClipPtr Run() {
  return GaitClip("Run", 0.72f, 3.0f, {42, 95, 40, 80, 10, 0.06f, 10});
}
ClipPtr Sprint() {
  return GaitClip("Sprint", 0.6f, 4.5f, {55, 115, 55, 90, 16, 0.08f, 12});
}

ClipPtr CrouchIdle() {
  return Make("CrouchIdle", 2.0f, true, 0, [](float t, Pose& p) { Crouched(p, t / 2 * kTau, 0); });
}
ClipPtr CrouchWalk() {
  return Make("CrouchWalk", 1.1f, true, 1.0f, [](float t, Pose& p) { Crouched(p, t / 1.1f * kTau, 1); },
              {{0.0f, "footstep"}, {0.55f, "footstep"}});
}

ClipPtr Jump() {
  return Make("Jump", 0.5f, false, 0, [](float t, Pose& p) {
    // The tuck is complete at 0.35 s, so the rest of the clip holds the final pose.
    float tuck = Ramp(t, 0.0f, 0.35f);
    p.Set(B::kLeftUpperLeg, -45 * tuck);
    p.Set(B::kRightUpperLeg, -15 * tuck);
    p.Set(B::kLeftLowerLeg, 80 * tuck);
    p.Set(B::kRightLowerLeg, 40 * tuck);
    p.Set(B::kLeftUpperArm, -140 * tuck, 0, -20);
    p.Set(B::kRightUpperArm, -140 * tuck, 0, 20);
    p.Set(B::kLeftLowerArm, -20);
    p.Set(B::kRightLowerArm, -20);
    p.Set(B::kSpine, 5 * tuck);
  });
}

ClipPtr Fall() {
  return Make("Fall", 0.8f, true, 0, [](float t, Pose& p) {
    // Left and right limbs take this with opposite signs, so they flail in turn.
    float w = std::sin(t / 0.8f * kTau);
    p.Set(B::kLeftUpperArm, -60 + 25 * w, 0, -70);
    p.Set(B::kRightUpperArm, -60 - 25 * w, 0, 70);
    p.Set(B::kLeftLowerArm, -30);
    p.Set(B::kRightLowerArm, -30);
    p.Set(B::kLeftUpperLeg, -30 + 15 * w);
    p.Set(B::kRightUpperLeg, -10 - 15 * w);
    p.Set(B::kLeftLowerLeg, 50);
    p.Set(B::kRightLowerLeg, 30);
    p.Set(B::kSpine, -5);
  });
}

ClipPtr Land() {
  return Make("Land", 0.35f, false, 0, [](float t, Pose& p) {
    float down = 1 - Ramp(t, 0.05f, 0.35f);
    Crouched(p, 0, 0);
    Pose rest;
    // Starts at 70% of the crouch, with the hips 0.21 lower, because the weight towards rest is 1
    // - 0.7 = 0.3. At the end the weight is 1 and BlendPose copies the rest pose exactly.
    BlendPose(p, rest, 1 - down * 0.7f, FullBody());
  });
}

ClipPtr Roll() {
  return Make("Roll", 1.0f, false, 4.0f,
              [](float t, Pose& p) {
                // The full turn lies inside the tuck: the limbs start folding before 0.1 s and
                // start opening at 0.75, just before the turn ends at 0.8. A pitch of 360 is the
                // same orientation as 0, so the figure finishes upright.
                float turn = Ramp(t, 0.1f, 0.8f);
                float tuck = Ramp(t, 0.0f, 0.2f) * (1 - Ramp(t, 0.75f, 1.0f));
                p.Set(B::kHips, 360 * turn);
                p.hipsOffset = {0, -0.5f * tuck, 0};
                p.Set(B::kSpine, 40 * tuck);
                p.Set(B::kChest, 20 * tuck);
                p.Set(B::kNeck, 30 * tuck);
                p.Set(B::kLeftUpperLeg, -120 * tuck);
                p.Set(B::kRightUpperLeg, -120 * tuck);
                p.Set(B::kLeftLowerLeg, 140 * tuck);
                p.Set(B::kRightLowerLeg, 140 * tuck);
                p.Set(B::kLeftUpperArm, -70 * tuck, 0, -10);
                p.Set(B::kRightUpperArm, -70 * tuck, 0, 10);
                p.Set(B::kLeftLowerArm, -110 * tuck);
                p.Set(B::kRightLowerArm, -110 * tuck);
              },
              {{0.05f, "roll"}, {0.9f, "rollout"}});
}

ClipPtr Slide() {
  return Make("Slide", 1.0f, true, 0, [](float t, Pose& p) {
    // `t` needs no division here because the clip lasts exactly 1 s; another length would break
    // the loop.
    float w = std::sin(t * kTau) * 5;
    p.Set(B::kSpine, -15);
    p.Set(B::kLeftUpperLeg, -40);
    p.Set(B::kRightUpperLeg, -10);
    p.Set(B::kLeftLowerLeg, 30);
    p.Set(B::kRightLowerLeg, 60);
    p.Set(B::kLeftUpperArm, -20 + w, 0, -45);
    p.Set(B::kRightUpperArm, -20 - w, 0, 45);
    p.hipsOffset = {0, -0.15f, 0};
  });
}

ClipPtr PunchRight() {
  return PunchClip("PunchRight", false, 0, "Rpunch");
}
ClipPtr PunchLeft() {
  return PunchClip("PunchLeft", true, 0, "Lpunch");
}
ClipPtr Uppercut() {
  return PunchClip("Uppercut", true, 45, "uppunch");
}

// A gentle sway fed in as a tiny kick: 0.05 * 8 moves the pistol arm by at most 0.4 degrees. sin(t
// * pi) has a period of 2 s, the clip's length.
ClipPtr Aim(WeaponKind kind) {
  return Make(kind == WeaponKind::kPistol ? "AimPistol" : "AimRifle", 2.0f, true, 0,
              [kind](float t, Pose& p) { Holding(p, kind, 0.05f * std::sin(t * kPi)); });
}

// The kick is at its full value on the first frame and fades to 0 by the end, which is the pose
// Aim starts from.
ClipPtr Shoot(WeaponKind kind) {
  return Make(kind == WeaponKind::kPistol ? "ShootPistol" : "ShootRifle", 0.25f, false, 0,
              [kind](float t, Pose& p) { Holding(p, kind, 1 - Ramp(t, 0.0f, 0.25f)); }, {});
}

ClipPtr Reload(WeaponKind kind) {
  return Make(kind == WeaponKind::kPistol ? "ReloadPistol" : "ReloadRifle", 1.6f, false, 0,
              [kind](float t, Pose& p) {
                Holding(p, kind, 0);
                // The free hand drops to the belt for a magazine and brings it up.
                float down = Ramp(t, 0.1f, 0.5f) * (1 - Ramp(t, 0.7f, 1.2f));
                // Set replaces a bone's rotation, so these lines must follow Holding. The hand is
                // fully down from 0.5 to 0.7 s and back up at 1.2, just before the "reload" event
                // at 1.3.
                p.Set(B::kLeftUpperArm, mathf::LerpUnclamped(-70, -10, down), 20, -10 * down);
                p.Set(B::kLeftLowerArm, mathf::LerpUnclamped(-30, -60, down));
                p.Set(B::kChest, 10 * down, 10, 0);
              },
              {{1.3f, "reload"}});
}

ClipPtr PullBolt() {
  return Make("PullBolt", 0.8f, false, 0, [](float t, Pose& p) {
    Holding(p, WeaponKind::kRifle, 0);
    float pull = Ramp(t, 0.1f, 0.35f) * (1 - Ramp(t, 0.45f, 0.7f));
    // Overrides only the right arm; the left arm and torso keep the rifle hold. The bolt is fully
    // back from 0.35 to 0.45 s.
    p.Set(B::kRightUpperArm, -20 + 25 * pull, 0, 25);
    p.Set(B::kRightLowerArm, -100 - 30 * pull);
  });
}

ClipPtr Die() {
  return Make("Die", 1.3f, false, 0, [](float t, Pose& p) {
    float f = Ramp(t, 0.0f, 0.9f);
    p.Set(B::kHips, -85 * f);
    // With the default hips height of 0.80 the body comes to lie with its hips 0.12 above the
    // ground. It is down at 0.9 s and still after that.
    p.hipsOffset = {0, -0.68f * f, -0.5f * f};
    p.Set(B::kSpine, -10 * f);
    p.Set(B::kNeck, -20 * f);
    p.Set(B::kLeftUpperArm, -20 * f, 0, -80 * f);
    p.Set(B::kRightUpperArm, -20 * f, 0, 70 * f);
    p.Set(B::kLeftLowerArm, -30 * f);
    p.Set(B::kRightLowerArm, -15 * f);
    p.Set(B::kLeftUpperLeg, -25 * f, 0, -8 * f);
    p.Set(B::kRightUpperLeg, -5 * f, 0, 6 * f);
    p.Set(B::kLeftLowerLeg, 35 * f);
    p.Set(B::kRightLowerLeg, 10 * f);
  });
}

ClipPtr SeatedDriving() {
  return Make("SeatedDriving", 2.0f, true, 0, [](float t, Pose& p) {
    float b = std::sin(t * kPi);
    p.Set(B::kLeftUpperLeg, -85, 0, -6);
    p.Set(B::kRightUpperLeg, -80, 0, 6);
    // Thigh and shin pitches nearly cancel (-85 + 80), so the shin hangs almost upright from a
    // level thigh.
    p.Set(B::kLeftLowerLeg, 80);
    p.Set(B::kRightLowerLeg, 75);
    p.Set(B::kLeftUpperArm, -55, 0, -8);
    p.Set(B::kRightUpperArm, -55, 0, 8);
    p.Set(B::kLeftLowerArm, -35);
    p.Set(B::kRightLowerArm, -35);
    p.Set(B::kSpine, -8);
    p.Set(B::kHead, 0, 4 * b, 0);
    p.hipsOffset = {0, -0.3f, 0};
  });
}

ClipPtr HangingInHarness() {
  return Make("HangingInHarness", 3.0f, true, 0, [](float t, Pose& p) {
    // One sway per 3 s loop; the legs take it with opposite signs.
    float sway = std::sin(t / 3.0f * kTau);
    // Hands up by the ears on the two risers, elbows out.
    p.Set(B::kLeftUpperArm, -155, 0, -18);
    p.Set(B::kRightUpperArm, -155, 0, 18);
    p.Set(B::kLeftLowerArm, -40);
    p.Set(B::kRightLowerArm, -40);
    // Legs hang a little forward from the seat strap, swinging slowly.
    p.Set(B::kLeftUpperLeg, -25 + 6 * sway, 0, -4);
    p.Set(B::kRightUpperLeg, -20 - 6 * sway, 0, 4);
    p.Set(B::kLeftLowerLeg, 20);
    p.Set(B::kRightLowerLeg, 25);
    p.Set(B::kSpine, 4);
    p.Set(B::kHead, -8, 5 * sway, 0);
  });
}

}  // namespace velorand::anim::clips
