// Plays an AnimatorController on a Skeleton: every frame it moves each layer's state machine, raises
// the events the clips passed, samples the states' clips, blends the layers by their weights and
// masks, writes the bones, and then runs the inverse-kinematics pass (listeners set goals for hands,
// feet and the look direction, which two-bone IK then reaches).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace velorand::anim {

class Skeleton;

enum class IKGoal { kLeftHand, kRightHand, kLeftFoot, kRightFoot };
inline constexpr int kIKGoalCount = 4;

enum class AnimatorUpdateMode { kNormal, kAnimatePhysics };

class Animator : public Component {
 public:
  Ref<Skeleton> skeleton;  // found on the object when not set
  bool applyRootMotion = false;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::kNormal;
  float speed = 1;

  // Named events from the clips ("footstep", "roll", "reload", ...), raised once every layer has
  // stepped, before the pose is written. A listener may change the controller: the new one's
  // default states are posed from the next evaluation.
  Event<const std::string&> onEvent;
  // The inverse-kinematics pass, once per evaluation with the base layer's index (0): set goals here.
  Event<int> onAnimatorIK;

  const ControllerPtr& controller() const { return controller_; }
  // Starts the controller from its default states with default parameters.
  void SetController(ControllerPtr controller);

  // Parameters; unknown names are ignored (and read as 0 / false).
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  int layerCount() const { return static_cast<int>(layers_.size()); }
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;
  // The state a layer is in (the destination while a cross-fade runs); empty for no such layer.
  std::string currentState(int layer = 0) const;
  bool IsInState(int layer, std::string_view state) const { return currentState(layer) == state; }
  bool IsInTransition(int layer = 0) const;
  // Seconds into the current state of a layer.
  float stateTime(int layer = 0) const;

  // Goals for the IK pass; weights are reset to 0 after each pass.
  void SetIKPosition(IKGoal goal, Vector3 position);
  void SetIKRotation(IKGoal goal, Quaternion rotation);
  void SetIKPositionWeight(IKGoal goal, float weight);
  void SetIKRotationWeight(IKGoal goal, float weight);
  // The goal held fully on `target`'s place and turn for this pass.
  void HoldIKGoalOn(IKGoal goal, const Transform& target);
  void SetLookAtPosition(Vector3 position);
  void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1);
  // The hips' world placement; setting it in the IK pass moves the body there (seated poses).
  Vector3 bodyPosition() const;
  Quaternion bodyRotation() const;
  void SetBodyPosition(Vector3 p);
  void SetBodyRotation(Quaternion r);
  // An offset for the hips added after the clips (foot placement lowers the body on slopes).
  Vector3 bodyOffset;

  // How far the clips would carry the character in the last evaluation (world), with root motion.
  Vector3 deltaPosition() const { return deltaPosition_; }
  Quaternion deltaRotation() const { return Quaternion::Identity(); }

  Transform* GetBoneTransform(HumanBone bone) const;

  void Awake() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  // Advances by `dt` seconds and poses the bones (called by the frame loop; public for tests).
  void Evaluate(float dt);

 private:
  struct Playing {
    int state = -1;
    float time = 0;  // seconds into the state
  };
  struct LayerRuntime {
    Playing current, previous;
    float fade = 0, fadeDuration = 0;  // a cross-fade from previous to current while fade < duration
    float weight = 1;
  };
  struct IKTarget {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0, rotationWeight = 0;
  };

  int FindParameter(std::string_view name) const;
  int FindState(const AnimatorLayer& layer, std::string_view name) const;
  bool ConditionsHold(const Transition& t) const;
  void ConsumeTriggers(const Transition& t);
  void StepLayer(int index, float dt);
  void SampleState(const AnimatorLayer& layer, const Playing& playing, Pose& pose) const;
  float StateLength(const AnimState& state) const;
  float BlendValue(const AnimState& state, float* sign) const;
  // Gathers the events a state's clip passed between two normalised times into pendingEvents_.
  void CollectEvents(const AnimState& state, float from, float to);
  void ApplyPose(const Pose& pose);
  void SolveIK();

  ControllerPtr controller_;
  std::vector<float> values_;  // per parameter of the controller
  std::vector<LayerRuntime> layers_;
  std::array<IKTarget, kIKGoalCount> ik_{};
  Vector3 lookAt_;
  float lookWeight_ = 0, lookBody_ = 0, lookHead_ = 0;
  Vector3 deltaPosition_;
  // Copies of the names, not references into the clips: a listener that swaps the controller may
  // free the clips that hold them.
  std::vector<std::string> pendingEvents_;
  bool evaluating_ = false;
};

}  // namespace velorand::anim
