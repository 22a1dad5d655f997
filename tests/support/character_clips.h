// The character's procedural clips, each kind once (one weapon where a clip takes one), for tests that
// go through all of them.
#pragma once

#include <vector>

#include "platform/animation/procedural_clips.h"

namespace velorand::testing {

inline std::vector<anim::ClipPtr> CharacterClips() {
  namespace clips = anim::clips;
  return {clips::Idle(),
          clips::Walk(),
          clips::Run(),
          clips::Sprint(),
          clips::CrouchIdle(),
          clips::CrouchWalk(),
          clips::Jump(),
          clips::Fall(),
          clips::Land(),
          clips::Roll(),
          clips::Slide(),
          clips::PunchRight(),
          clips::PunchLeft(),
          clips::Uppercut(),
          clips::Aim(clips::WeaponKind::kPistol),
          clips::Aim(clips::WeaponKind::kRifle),
          clips::Shoot(clips::WeaponKind::kRifle),
          clips::Reload(clips::WeaponKind::kPistol),
          clips::PullBolt(),
          clips::Die(),
          clips::SeatedDriving()};
}

}  // namespace velorand::testing
