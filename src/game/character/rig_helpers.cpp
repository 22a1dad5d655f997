/*
 * Supports the walking character with a seated pose, a blob shadow switch, a car probe height and
 * scene keys. The pose is not set from the frame loop: Awake hooks it to the animator's IK
 * callback, the moment when body and limb goals can be given. The trigger zone and the scene
 * watcher both work by finding the walking controller, then reading or changing what belongs to
 * it.
 */
#include "game/character/rig_helpers.h"

#include "game/character/third_person_controller.h"
#include "game/shell/scene_flow.h"
#include "platform/animation/animator.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/physics/collider.h"

namespace velorand::game {

void PlayerInDriveIK::Awake() {
  if (!animator) animator = gameObject().GetComponent<anim::Animator>();
  // bound_ keeps a second Awake from adding a second listener. The listener tests its Ref and the
  // enabled state at each call, so the pose is held only while this component is on.
  if (animator && !bound_) {
    bound_ = true;
    animator->onAnimatorIK.AddListener([self = Ref<PlayerInDriveIK>(this)](int) {
      if (self && self->isActiveAndEnabled()) self->Pose();
    });
  }
}

void PlayerInDriveIK::OnEnable() {
  // Sitting down puts away whatever the hands held.
  if (auto* walker = gameObject().GetComponent<ThirdPersonController>(); walker && walker->WeaponInUse)
    walker->SetNullWeapon();
}

void HoldOnTargets(anim::Animator& a, const IKPointsClass& targets) {
  if (targets._Spine) {
    a.SetBodyPosition(targets._Spine->position());
    a.SetBodyRotation(targets._Spine->rotation());
  }
  auto goal = [&](anim::IKGoal g, const Ref<Transform>& target) {
    if (target) a.HoldIKGoalOn(g, *target);
  };
  goal(anim::IKGoal::kRightHand, targets.rightHand);
  goal(anim::IKGoal::kLeftHand, targets.leftHand);
  goal(anim::IKGoal::kRightFoot, targets.rightFoot);
  goal(anim::IKGoal::kLeftFoot, targets.leftFoot);
}

void PlayerInDriveIK::Pose() {
  HoldOnTargets(*animator, IKPoints);
}

void PlayerBlobShadow::Enableblob() {
  if (BlobShadow) BlobShadow->SetActive(true);
}

void PlayerBlobShadow::Disableblob() {
  if (BlobShadow) BlobShadow->SetActive(false);
}

namespace {

// Climbs to the walker because the touching collider may sit on a child object. Null means the
// collider is not the character's, or the character has no probe.
car::CarEnterExitPlayer* ProbeOf(Collider& other) {
  GameObject& o = other.gameObject();
  auto* walker = o.GetComponentInParent<ThirdPersonController>();
  if (!walker) return nullptr;
  return walker->gameObject().GetComponent<car::CarEnterExitPlayer>();
}

}  // namespace

void TriggerMonsterRay::OnTriggerEnter(Collider& other) {
  if (auto* probe = ProbeOf(other)) probe->rayHeight = 3;
}

// Leaving writes a fixed 1, not the height found on entry.
void TriggerMonsterRay::OnTriggerExit(Collider& other) {
  if (auto* probe = ProbeOf(other)) probe->rayHeight = 1;
}

void SceneController::Start() {
  if (!pl) pl = FindObjectOfType<ThirdPersonController>();
}

void SceneController::ResetLevel() {
  LoadingScript::ChangeScene(world(), world().scenes().activeSceneName());
}

void SceneController::Update() {
  if (ExitGameWhenPressEsc && Input::GetKeyDown("Escape")) Application::Quit();
  if (ResetLevelWhenPressP && Input::GetKeyDown("P")) ResetLevel();
  // scheduled_ lets a death queue one reload; IsDead stays true on later frames, and each would
  // queue another.
  if (pl && pl->IsDead && ResetLevelWhenPlayerDie && !scheduled_) {
    scheduled_ = true;
    Invoke(
        [self = Ref<SceneController>(this)] {
          if (self) self->ResetLevel();
        },
        SecondsToReset);
  }
}

}  // namespace velorand::game
