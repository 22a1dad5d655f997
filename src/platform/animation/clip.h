// An animation clip: a pose as a function of time, its length, whether it loops, how fast it carries
// the character forward (root motion) and the named events it raises at given times.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/pose.h"

namespace velorand::anim {

struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string name;
};

struct Clip {
  std::string name;
  float length = 1;  // seconds
  bool loop = true;
  float rootSpeed = 0;  // metres per second forward, for root motion
  // Fills `pose` for `time` seconds into the clip (already wrapped or held at the end). Starts from rest.
  std::function<void(float time, Pose& pose)> sample;
  std::vector<AnimationEvent> events;  // in time order
};

using ClipPtr = std::shared_ptr<const Clip>;

}  // namespace velorand::anim
