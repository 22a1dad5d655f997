// The humanoid's clips, made from sine waves and key poses: locomotion, crouching, jumping and
// falling, rolling and sliding, punches, aiming, shooting and reloading per weapon kind, dying,
// sitting at a steering wheel and hanging in a parachute's harness. Rotations use the skeleton's rest frame:
// a negative pitch swings a hanging limb forward, a positive one backward.
#pragma once

#include "platform/animation/clip.h"

namespace velorand::anim::clips {

ClipPtr Idle();
ClipPtr Walk();    // about 1.5 m/s; "footstep" events
ClipPtr Run();     // about 3 m/s
ClipPtr Sprint();  // about 4.5 m/s
ClipPtr CrouchIdle();
ClipPtr CrouchWalk();
ClipPtr Jump();  // takes off and tucks, holds at the end
ClipPtr Fall();  // loops, arms flailing
ClipPtr Land();
ClipPtr Roll();   // "roll" as it tucks, "rollout" as it stands up
ClipPtr Slide();  // leaning back down a slope
// Three blows of a combo; each raises its hit event at the moment the fist lands.
ClipPtr PunchRight();  // "Rpunch"
ClipPtr PunchLeft();   // "Lpunch"
ClipPtr Uppercut();    // "uppunch"
enum class WeaponKind { kPistol, kRifle };
ClipPtr Aim(WeaponKind kind);     // upper body holding the weapon up
ClipPtr Shoot(WeaponKind kind);   // a kick of the arms
ClipPtr Reload(WeaponKind kind);  // "reload" when the new magazine is in
ClipPtr PullBolt();               // a bolt-action's bolt worked after a shot
ClipPtr Die();                    // falls backwards and lies still
ClipPtr SeatedDriving();          // sitting with the hands at a wheel
ClipPtr HangingInHarness();       // under a canopy: hands up on the lines, legs hanging, a slow sway

}  // namespace velorand::anim::clips
