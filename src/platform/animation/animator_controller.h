// What an animator plays: parameters, layers of states with their clips, and the transitions between
// states. A controller is a shared, read-only description; each Animator keeps its own playing state,
// so one controller serves every figure that moves alike.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/clip.h"

namespace velorand::anim {

enum class ParameterKind { kFloat, kBool, kTrigger };

struct ParameterDef {
  std::string name;
  ParameterKind kind = ParameterKind::kFloat;
  float defaultValue = 0;
};

enum class ConditionMode { kIf, kIfNot, kGreater, kLess };

struct Condition {
  std::string parameter;
  ConditionMode mode = ConditionMode::kIf;
  float threshold = 0;
};

// A clip at a point of a one-dimensional blend.
struct BlendChild {
  float threshold = 0;
  ClipPtr clip;
};

struct AnimState {
  std::string name;
  ClipPtr clip;  // a single clip, or the blend below when children are given
  // The blend reads this parameter, or the length of (parameter, parameter2) when both are named; the
  // clips' phase then runs backwards while `parameter` is negative (walking backwards).
  std::string parameter, parameter2;
  std::vector<BlendChild> children;  // by rising threshold
  float speed = 1;
  bool terminal = false;  // no transition from "any state" leaves it (death)
};

struct Transition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<Condition> conditions;  // all must hold; triggers among them are consumed
  float duration = 0.15f;             // seconds of cross-fade
  float exitTime = -1;                // 0..1 of the source clip it waits for; < 0: none
};

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1;
  BoneMask mask = FullBody();
  std::string defaultState;
  std::vector<AnimState> states;
  std::vector<Transition> transitions;
};

struct AnimatorController {
  std::string name;
  std::vector<ParameterDef> parameters;
  std::vector<AnimatorLayer> layers;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace velorand::anim
