// The animation sets of the walking character: on foot (locomotion, crouch, jump and fall, roll,
// punch combo, death; an upper-body layer that aims, fires and reloads) and seated at a wheel.
#pragma once

#include "platform/animation/animator_controller.h"

namespace velorand::content {

anim::ControllerPtr ThirdPersonAnimatorController();
anim::ControllerPtr DrivingAnimatorController();
// Hanging in a parachute's harness.
anim::ControllerPtr ParachuteAnimatorController();

}  // namespace velorand::content
