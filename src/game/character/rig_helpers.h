// Small helpers around the walking character: the seated pose in a vehicle (hands, feet and body held
// on the vehicle's targets), the blob shadow switch, and the zone around a tall vehicle that raises
// the character's car probe.
#pragma once

#include "platform/animation/animator_controller.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand::anim {
class Animator;
}

namespace velorand::game {

struct IKPointsClass {
  Ref<Transform> _Spine, rightHand, leftHand, rightFoot, leftFoot;
};

// Holds the body, hands and feet of `animator`'s figure on the targets that are set (for the IK pass).
void HoldOnTargets(anim::Animator& animator, const IKPointsClass& targets);

class PlayerInDriveIK : public Component {
 public:
  Ref<anim::Animator> animator;
  anim::ControllerPtr ThirdPersonAnimatorController, DrivingAnimator;
  IKPointsClass IKPoints;

  void Awake() override;
  void OnEnable() override;

 private:
  void Pose();
  bool bound_ = false;
};

class PlayerBlobShadow : public Component {
 public:
  Ref<GameObject> BlobShadow;
  void Enableblob();
  void Disableblob();
};

class TriggerMonsterRay : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

// The scene's reaction to the character's death and two keys: Escape quits, P reloads the scene, and
// a dead character reloads it after a few seconds.
class ThirdPersonController;

class SceneController : public Component {
 public:
  Ref<ThirdPersonController> pl;
  bool ResetLevelWhenPlayerDie = true;
  float SecondsToReset = 4;
  bool ExitGameWhenPressEsc = false;
  bool ResetLevelWhenPressP = false;

  void ResetLevel();
  void Start() override;
  void Update() override;

 private:
  bool scheduled_ = false;
};

}  // namespace velorand::game
