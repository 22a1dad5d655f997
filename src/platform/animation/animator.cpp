/*
 * Evaluate drives everything here, from LateUpdate or FixedUpdate depending on the update mode. It
 * steps each layer's state machine, raises the events passed, samples and blends the layers into
 * one pose, writes the bones and then solves the IK goals. Parameters, layer weights and goals are
 * plain stored values that setters change between or during evaluations. values_ and layers_ run
 * parallel to the controller's parameters and layers, so they are rebuilt together with it.
 * Playing time is counted in cycles of a state, not seconds: 2.5 means halfway through the third
 * cycle.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/animation/humanoid.h"
#include "platform/animation/ik.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace velorand::anim {

namespace {

// Rounds down, so a loop played backwards stays within its cycle: -0.25 gives 0.75.
float Frac(float x) {
  return x - std::floor(x);
}

// The two children of a blend around `value` and the weight of the second.
void Bracket(const std::vector<BlendChild>& children, float value, int& lo, int& hi, float& t) {
  // Beyond either end the end child plays alone (lo == hi, t 0). Between them, thresholds 0, 2, 6
  // and value 3 give lo 1, hi 2 and t = (3 - 2) / 4 = 0.25. An empty list also yields index 0, so
  // callers check for children before indexing.
  lo = hi = 0;
  t = 0;
  if (children.empty()) return;
  if (value <= children.front().threshold) return;
  if (value >= children.back().threshold) {
    lo = hi = static_cast<int>(children.size()) - 1;
    return;
  }
  for (int i = 0; i + 1 < static_cast<int>(children.size()); ++i) {
    if (value <= children[i + 1].threshold) {
      lo = i;
      hi = i + 1;
      float span = children[hi].threshold - children[lo].threshold;
      t = span > 0 ? (value - children[lo].threshold) / span : 0;
      return;
    }
  }
}

// A misspelt state in a controller plays the layer's first state instead. Each such name is logged
// the first time it is met: a transition into it is looked up every frame, for every figure that
// shares the controller.
void ReportUnknownState(const std::string& controller, const AnimatorLayer& layer, std::string_view state) {
  static std::set<std::string, std::less<>> reported;
  std::string key = controller + "/" + layer.name + "/" + std::string(state);
  if (!reported.insert(key).second) return;
  // front() needs at least one state; FindState has ruled out an empty layer before calling.
  log::Warning("animator: controller \"" + controller + "\" layer \"" + layer.name + "\" has no state \"" +
               std::string(state) + "\"; it plays \"" + layer.states.front().name + "\" instead");
}

// Rows follow the order of IKGoal, and each runs from the limb's root to its end. SolveIK relies
// on the two legs coming last.
constexpr HumanBone kChain[kIKGoalCount][3] = {
    {HumanBone::kLeftUpperArm, HumanBone::kLeftLowerArm, HumanBone::kLeftHand},
    {HumanBone::kRightUpperArm, HumanBone::kRightLowerArm, HumanBone::kRightHand},
    {HumanBone::kLeftUpperLeg, HumanBone::kLeftLowerLeg, HumanBone::kLeftFoot},
    {HumanBone::kRightUpperLeg, HumanBone::kRightLowerLeg, HumanBone::kRightFoot},
};

}  // namespace

void Animator::Awake() {
  if (!skeleton) skeleton = gameObject().GetComponent<Skeleton>();
}

// Without a controller both lists stay empty, so layerCount() is 0 and the setters find nothing to
// change. Triggers start unset whatever default they are given.
void Animator::SetController(ControllerPtr controller) {
  controller_ = std::move(controller);
  values_.clear();
  layers_.clear();
  if (!controller_) return;
  for (auto& p : controller_->parameters)
    values_.push_back(p.kind == ParameterKind::kTrigger ? 0.0f : p.defaultValue);
  for (auto& l : controller_->layers) {
    LayerRuntime r;
    r.weight = l.defaultWeight;
    r.current.state = FindState(l, l.defaultState);
    layers_.push_back(r);
  }
}

int Animator::FindParameter(std::string_view name) const {
  if (!controller_) return -1;
  for (size_t i = 0; i < controller_->parameters.size(); ++i)
    if (controller_->parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// Gives -1 only for a layer without states; an unknown name falls back to state 0.
int Animator::FindState(const AnimatorLayer& layer, std::string_view name) const {
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  if (layer.states.empty()) return -1;
  ReportUnknownState(controller_ ? controller_->name : std::string(), layer, name);
  return 0;
}

// Every kind of parameter is stored as a float, so the bool and trigger setters below come through
// here with 1 or 0.
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = FindParameter(name); i >= 0) values_[i] = value;
}
float Animator::GetFloat(std::string_view name) const {
  int i = FindParameter(name);
  return i >= 0 ? values_[i] : 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
  SetFloat(name, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
  return GetFloat(name) != 0;
}
// Stays set until a transition that tests it is taken, ResetTrigger is called or the controller is
// set anew.
void Animator::SetTrigger(std::string_view name) {
  SetFloat(name, 1);
}
void Animator::ResetTrigger(std::string_view name) {
  SetFloat(name, 0);
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) layers_[layer].weight = mathf::Clamp01(weight);
}
float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

std::string Animator::currentState(int layer) const {
  if (layer < 0 || layer >= layerCount() || layers_[layer].current.state < 0) return {};
  return controller_->layers[layer].states[layers_[layer].current.state].name;
}

bool Animator::IsInTransition(int layer) const {
  // A transition of zero duration never counts as running, because fade starts at 0 and is not
  // below it.
  return layer >= 0 && layer < layerCount() && layers_[layer].fade < layers_[layer].fadeDuration;
}

float Animator::stateTime(int layer) const {
  if (layer < 0 || layer >= layerCount() || layers_[layer].current.state < 0) return 0;
  const AnimState& s = controller_->layers[layer].states[layers_[layer].current.state];
  // Cycles times length gives seconds: 2.5 cycles of a 1.2 s clip are 3 s. For a looping clip the
  // sum keeps growing over the cycles.
  return layers_[layer].current.time * StateLength(s);
}

void Animator::SetIKPosition(IKGoal goal, Vector3 position) {
  ik_[static_cast<int>(goal)].position = position;
}
void Animator::SetIKRotation(IKGoal goal, Quaternion rotation) {
  ik_[static_cast<int>(goal)].rotation = rotation;
}
void Animator::SetIKPositionWeight(IKGoal goal, float weight) {
  ik_[static_cast<int>(goal)].positionWeight = mathf::Clamp01(weight);
}
void Animator::SetIKRotationWeight(IKGoal goal, float weight) {
  ik_[static_cast<int>(goal)].rotationWeight = mathf::Clamp01(weight);
}
void Animator::HoldIKGoalOn(IKGoal goal, const Transform& target) {
  SetIKPositionWeight(goal, 1);
  SetIKRotationWeight(goal, 1);
  SetIKPosition(goal, target.position());
  SetIKRotation(goal, target.rotation());
}
void Animator::SetLookAtPosition(Vector3 position) {
  lookAt_ = position;
}
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight) {
  lookWeight_ = mathf::Clamp01(weight);
  lookBody_ = mathf::Clamp01(bodyWeight);
  lookHead_ = mathf::Clamp01(headWeight);
}

Transform* Animator::GetBoneTransform(HumanBone bone) const {
  return skeleton ? skeleton->bone(bone) : nullptr;
}

// Falls back to the object's own placement when there is no skeleton or no hips bone.
Vector3 Animator::bodyPosition() const {
  Transform* hips = GetBoneTransform(HumanBone::kHips);
  return hips ? hips->position() : transform().position();
}
Quaternion Animator::bodyRotation() const {
  Transform* hips = GetBoneTransform(HumanBone::kHips);
  return hips ? hips->rotation() : transform().rotation();
}
void Animator::SetBodyPosition(Vector3 p) {
  if (Transform* hips = GetBoneTransform(HumanBone::kHips)) hips->SetPosition(p);
}
void Animator::SetBodyRotation(Quaternion r) {
  if (Transform* hips = GetBoneTransform(HumanBone::kHips)) hips->SetRotation(r);
}

// With no conditions this holds, so a transition can wait on its exit time alone. An unknown
// parameter reads as 0: kIf then fails and kIfNot holds.
bool Animator::ConditionsHold(const Transition& t) const {
  for (auto& c : t.conditions) {
    float v = GetFloat(c.parameter);
    switch (c.mode) {
      case ConditionMode::kIf:
        if (v == 0) return false;
        break;
      case ConditionMode::kIfNot:
        if (v != 0) return false;
        break;
      case ConditionMode::kGreater:
        if (!(v > c.threshold)) return false;
        break;
      case ConditionMode::kLess:
        if (!(v < c.threshold)) return false;
        break;
    }
  }
  return true;
}

// Called only for a transition that is being taken, so one that fails its test leaves its triggers
// set for others. Bools and floats keep their values.
void Animator::ConsumeTriggers(const Transition& t) {
  for (auto& c : t.conditions) {
    int i = FindParameter(c.parameter);
    if (i >= 0 && controller_->parameters[i].kind == ParameterKind::kTrigger) values_[i] = 0;
  }
}

// Returns a magnitude, with the direction kept apart in `sign`: -3 and 4 give 5 and -1. The
// thresholds thus serve both directions, and StepLayer uses the sign to run the phase backwards.
float Animator::BlendValue(const AnimState& state, float* sign) const {
  float v = GetFloat(state.parameter);
  if (sign) *sign = v < 0 ? -1.0f : 1.0f;
  if (state.parameter2.empty()) return std::fabs(v);
  float h = GetFloat(state.parameter2);
  return std::sqrt(v * v + h * h);
}

// A blend's length is mixed like its clips: 1.0 s and 0.6 s at t 0.25 last 0.9 s. The lower bound
// matters because StepLayer divides by the result; a state with no clip counts as one second.
float Animator::StateLength(const AnimState& state) const {
  if (state.children.empty()) return state.clip ? std::max(state.clip->length, 1e-3f) : 1.0f;
  int lo, hi;
  float t;
  Bracket(state.children, BlendValue(state, nullptr), lo, hi, t);
  float a = state.children[lo].clip->length, b = state.children[hi].clip->length;
  return std::max(mathf::LerpUnclamped(a, b, t), 1e-3f);
}

void Animator::CollectEvents(const AnimState& state, float from, float to) {
  const Clip* clip = state.clip.get();
  if (!state.children.empty()) {
    int lo, hi;
    float t;
    Bracket(state.children, BlendValue(state, nullptr), lo, hi, t);
    // Only the heavier clip of a blend raises events, so a step both clips contain is not reported
    // twice. An even split goes to the upper one.
    clip = state.children[t < 0.5f ? lo : hi].clip.get();
  }
  if (!clip || clip->events.empty() || to == from) return;
  if (to < from) std::swap(from, to);  // played backwards: the same events, crossed the other way
  // Normalised times: each whole cycle passed counts, for looping clips; [from, to) half open.
  for (const AnimationEvent& e : clip->events) {
    float at = e.time / clip->length;
    if (!clip->loop) {
      if (at >= from && at < to) pendingEvents_.push_back(e.name);
      continue;
    }
    // Going from 0.9 to 1.2 with an event at 0.1, cycle 0 gives 0.1, which is outside, and cycle 1
    // gives 1.1, which is raised. Because the end is excluded, an event lying exactly where two
    // forward steps meet belongs to the later one.
    for (float cycle = std::floor(from); cycle <= to; cycle += 1) {
      float t = cycle + at;
      if (t >= from && t < to) pendingEvents_.push_back(e.name);
    }
  }
}

// Takes at most one transition, then advances whichever state is current, so a newly entered state
// already moves in the step that enters it.
void Animator::StepLayer(int index, float dt) {
  const AnimatorLayer& def = controller_->layers[index];
  LayerRuntime& L = layers_[index];
  if (L.current.state < 0) return;
  const AnimState* current = &def.states[L.current.state];
  float normalized = L.current.time;
  bool clipLoops = current->clip ? current->clip->loop : true;
  for (const Transition& t : def.transitions) {
    bool fromHere = t.from.empty() ? !current->terminal : t.from == current->name;
    if (!fromHere) continue;
    int to = FindState(def, t.to);
    // A transition from any state into the one already playing is skipped, or it would restart
    // that state for as long as its conditions hold. One that names its source may re-enter it.
    if (to < 0 || (t.from.empty() && to == L.current.state)) continue;
    if (t.exitTime >= 0) {
      // A looping clip is judged by its place in the present cycle: with exit time 0.9, 3.95
      // passes and 3.2 waits. A finished one-shot passes whatever its exit time.
      float reached = clipLoops ? Frac(normalized) : normalized;
      if (reached < t.exitTime && !(!clipLoops && normalized >= 1)) continue;
    }
    if (!ConditionsHold(t)) continue;
    // Clearing the triggers here makes one SetTrigger cause one transition: layers stepped later
    // in this evaluation already read 0.
    ConsumeTriggers(t);
    // The source keeps its time, so the fade starts from the pose it had reached. Only one source
    // is kept, and a transition taken during a fade replaces it.
    L.previous = L.current;
    L.current = {to, 0};
    L.fade = 0;
    L.fadeDuration = t.duration;
    current = &def.states[to];
    // The first match wins, so the order of transitions in the controller is their priority.
    break;
  }
  float sign = 1;
  if (!current->children.empty()) BlendValue(*current, &sign);
  // Turns seconds into cycles: 0.1 s at normal speed in a 0.5 s state adds 0.2.
  float step = dt * speed * current->speed / StateLength(*current) * sign;
  float before = L.current.time;
  L.current.time += step;
  bool loops = current->children.empty() ? (current->clip && current->clip->loop) : true;
  // A one-shot stops at 1 and holds its last frame.
  if (!loops) L.current.time = std::min(L.current.time, 1.0f);
  CollectEvents(*current, before, L.current.time);
  // Root motion comes from the base layer's single clip; a state without one, such as a pure
  // blend, contributes none.
  if (index == 0) {
    float rootSpeed = 0;
    if (current->clip) rootSpeed = current->clip->rootSpeed;
    deltaPosition_ = transform().forward() * (rootSpeed * dt * speed);
  }
  // The source state plays on while it fades out, but its events are not gathered. The fade itself
  // runs on plain `dt`, unscaled by `speed`.
  if (L.fade < L.fadeDuration) {
    L.fade += dt;
    const AnimState& prev = def.states[L.previous.state];
    L.previous.time += dt * speed * prev.speed / StateLength(prev);
  }
}

void Animator::SampleState(const AnimatorLayer& layer, const Playing& playing, Pose& pose) const {
  const AnimState& s = layer.states[playing.state];
  auto sample = [&](const Clip& clip, Pose& into) {
    // The stored time is left unwrapped, since CollectEvents counts whole cycles from it; only the
    // sampling point is brought into 0..1.
    float t = clip.loop ? Frac(playing.time) : mathf::Clamp01(playing.time);
    into = Pose{};
    clip.sample(t * clip.length, into);
  };
  if (s.children.empty()) {
    if (s.clip) sample(*s.clip, pose);
    return;
  }
  int lo, hi;
  float t;
  // Both clips are sampled at the same phase, which keeps strides of different length in step: at
  // 0.25, a 1.0 s clip is read at 0.25 s and a 0.6 s clip at 0.15 s.
  Bracket(s.children, BlendValue(s, nullptr), lo, hi, t);
  sample(*s.children[lo].clip, pose);
  if (hi != lo && t > 0) {
    Pose other;
    sample(*s.children[hi].clip, other);
    BlendPose(pose, other, t, FullBody());
  }
}

// Overwrites the local rotation of each bone present, so the turns IK made last time do not pile
// up. Only the hips are also moved; the other bones keep their local positions.
void Animator::ApplyPose(const Pose& pose) {
  Skeleton& sk = *skeleton;
  for (int i = 0; i < kBoneCount; ++i) {
    Transform* b = sk.bones[i].get();
    if (!b) continue;
    b->SetLocalRotation(pose.rotation[i]);
    if (i == Index(HumanBone::kHips)) b->SetLocalPosition(sk.restPosition[i] + pose.hipsOffset + bodyOffset);
  }
}

// The look turns come first, so the limbs are solved from where the chest has ended up.
void Animator::SolveIK() {
  Skeleton& sk = *skeleton;
  if (lookWeight_ > 0) {
    if (Transform* chest = sk.bone(HumanBone::kUpperChest))
      TurnTowards(*chest, lookAt_, lookWeight_ * lookBody_, 40);
    if (Transform* head = sk.bone(HumanBone::kHead)) TurnTowards(*head, lookAt_, lookWeight_ * lookHead_, 60);
  }
  for (int g = 0; g < kIKGoalCount; ++g) {
    IKTarget& target = ik_[g];
    Transform* a = sk.bone(kChain[g][0]);
    Transform* b = sk.bone(kChain[g][1]);
    Transform* c = sk.bone(kChain[g][2]);
    if (!a || !b || !c) continue;
    bool leg = g >= 2;
    // Knees bend forward, elbows backward and out.
    Vector3 hint = leg ? transform().forward() : (transform().forward() * -1 + transform().up() * -0.5f);
    if (target.positionWeight > 0) SolveTwoBoneIK(*a, *b, *c, target.position, hint, target.positionWeight);
    // The end bone is turned after the chain is solved, since bending the joints above would carry
    // its rotation along.
    if (target.rotationWeight > 0)
      c->SetRotation(Quaternion::Slerp(c->rotation(), target.rotation, target.rotationWeight));
    target.positionWeight = target.rotationWeight = 0;
  }
  lookWeight_ = 0;
}

void Animator::Evaluate(float dt) {
  // The flag turns away a nested call from an event or IK listener, which would step the layers
  // again in the middle of this evaluation.
  if (!controller_ || !skeleton || evaluating_) return;
  evaluating_ = true;
  deltaPosition_ = {};
  pendingEvents_.clear();
  for (int i = 0; i < layerCount(); ++i)
    StepLayer(i, dt);
  // Raised only now, when no step holds a reference into the controller: a listener may replace it
  // (a figure switching to its ragdoll or to another set of clips), which frees the states a step
  // was reading.
  if (!pendingEvents_.empty()) {
    // Holding the old controller keeps it alive through the listeners, so a new one cannot take
    // its address and pass the comparison below as unchanged.
    const ControllerPtr stepped = controller_;
    std::vector<std::string> passed;
    passed.swap(pendingEvents_);
    for (const std::string& name : passed)
      onEvent.Invoke(name);
    passed.clear();
    pendingEvents_.swap(passed);  // keeps the storage for the next evaluation
    // After a swap the pose is left for the next evaluation. The flag must be cleared on this way
    // out too, or every later call would return at once.
    if (controller_ != stepped || !controller_ || !skeleton) {
      evaluating_ = false;
      return;
    }
  }
  Pose pose;
  for (int i = 0; i < layerCount(); ++i) {
    const AnimatorLayer& def = controller_->layers[i];
    LayerRuntime& L = layers_[i];
    // The base layer ignores its weight. A higher layer at weight 0 is not sampled, yet it was
    // stepped above, so its states and events carry on.
    if (L.current.state < 0 || (i > 0 && L.weight <= 0)) continue;
    Pose layerPose;
    SampleState(def, L.current, layerPose);
    if (L.fade < L.fadeDuration && L.previous.state >= 0) {
      Pose from;
      SampleState(def, L.previous, from);
      // The outer test ensures a duration above 0 and a weight below 1: 0.05 s into a 0.2 s fade
      // gives 0.25.
      BlendPose(from, layerPose, L.fade / L.fadeDuration, FullBody());
      layerPose = from;
    }
    // Layers go on in order, each over the result of those before it, so a later layer at full
    // weight covers the earlier ones within its mask.
    BlendPose(pose, layerPose, i == 0 ? 1.0f : L.weight, i == 0 ? FullBody() : def.mask);
  }
  ApplyPose(pose);
  // The object moves before the IK pass, so world-space goals are solved from its new place.
  // deltaPosition_ is filled in either way, for callers that move the object themselves.
  if (applyRootMotion) transform().SetPosition(transform().position() + deltaPosition_);
  // Listeners run between the written pose and the solving, so they can read the fresh bones and
  // have their goals reached in the same evaluation.
  onAnimatorIK.Invoke(0);
  SolveIK();
  evaluating_ = false;
}

// The two callbacks test for different modes, so only one of them advances the animator at a given
// setting.
void Animator::LateUpdate() {
  if (updateMode == AnimatorUpdateMode::kNormal) Evaluate(Time::deltaTime());
}

void Animator::FixedUpdate() {
  if (updateMode == AnimatorUpdateMode::kAnimatePhysics) Evaluate(Time::deltaTime());
}

}  // namespace velorand::anim
