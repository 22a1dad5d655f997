/*
 * Builds the animation state machines for a character on foot, at the wheel and in a harness.
 * Small helpers turn names, clips and conditions into states and transitions; two layer builders
 * use them, and the on-foot controller joins those layers with the parameters their conditions and
 * blends read. States and parameters are linked only by their text, so a renamed one must change
 * in each place that spells it. Each public function builds its controller on the first call and
 * hands out the same object afterwards.
 */
#include "content/prefabs/character_animators.h"

#include "platform/animation/procedural_clips.h"

namespace velorand::content {

namespace {

using namespace anim;
using WK = clips::WeaponKind;

Condition If(const char* p) {
  return {p, ConditionMode::kIf, 0};
}
Condition IfNot(const char* p) {
  return {p, ConditionMode::kIfNot, 0};
}

AnimState Blend(std::string name, std::string parameter, std::vector<BlendChild> children,
                std::string p2 = {}) {
  AnimState s;
  s.name = std::move(name);
  s.parameter = std::move(parameter);
  s.parameter2 = std::move(p2);
  s.children = std::move(children);
  return s;
}

AnimState Single(std::string name, ClipPtr clip, bool terminal = false) {
  AnimState s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  s.terminal = terminal;
  return s;
}

// A transition given no conditions must pass its own exit, as the returns to Locomotion and Aim
// below do; the default of -1 is left to those that conditions decide.
Transition T(std::string from, std::string to, std::vector<Condition> c, float duration = 0.15f,
             float exit = -1) {
  return {std::move(from), std::move(to), std::move(c), duration, exit};
}

AnimatorLayer BaseLayer() {
  AnimatorLayer l;
  l.name = "Base";
  l.defaultState = "Locomotion";
  // Made once here because both locomotion blends use the same four clips. Their scales differ by
  // a factor of three: run sits at 1.0 on velocity but at 3.0 on vertical.
  auto idle = clips::Idle(), walk = clips::Walk(), run = clips::Run(), sprint = clips::Sprint();
  l.states = {
      Blend("Locomotion", "velocity", {{0, idle}, {0.5f, walk}, {1.0f, run}, {1.5f, sprint}}),
      Blend("ArmedLocomotion", "vertical", {{0, idle}, {1.5f, walk}, {3.0f, run}, {4.5f, sprint}},
            "horizontal"),
      Blend("Crouch", "velocity", {{0, clips::CrouchIdle()}, {0.5f, clips::CrouchWalk()}}),
      Single("Jump", clips::Jump()),
      Single("Fall", clips::Fall()),
      Single("Land", clips::Land()),
      Single("Roll", clips::Roll()),
      Single("PunchRight", clips::PunchRight()),
      Single("PunchLeft", clips::PunchLeft()),
      Single("Uppercut", clips::Uppercut()),
      Single("Seated", clips::SeatedDriving()),
      Single("Die", clips::Die(), true),
  };
  const char* moving[] = {"Locomotion", "ArmedLocomotion", "Crouch"};
  // This assignment replaces the whole list, so it has to come before the push_back calls that
  // extend it.
  l.transitions = {T("", "Die", {If("die")}, 0.2f), T("", "Roll", {If("roll")}, 0.1f),
                   T("", "Seated", {If("driving")}, 0.2f), T("Seated", "Locomotion", {IfNot("driving")})};
  for (const char* from : moving) {
    l.transitions.push_back(T(from, "Jump", {If("jumping")}, 0.1f));
    l.transitions.push_back(T(from, "Fall", {If("My_isfalling")}, 0.3f));
    l.transitions.push_back(T(from, "PunchRight", {If("punch")}, 0.08f));
  }
  // Adds a pair of exits with opposite tests on armed, so that one of them holds whichever way the
  // flag stands when the exit point is reached.
  auto back = [&](const char* from, float exit, float duration) {
    l.transitions.push_back(T(from, "ArmedLocomotion", {If("armed")}, duration, exit));
    l.transitions.push_back(T(from, "Locomotion", {IfNot("armed")}, duration, exit));
  };
  l.transitions.push_back(T("Jump", "Fall", {If("My_isfalling")}, 0.3f));
  // Needs jumping to be cleared as well: at take-off isgrounded can still be set, and that alone
  // would cut the jump straight to Land.
  l.transitions.push_back(T("Jump", "Land", {If("isgrounded"), IfNot("jumping")}, 0.1f));
  l.transitions.push_back(T("Fall", "Land", {If("isgrounded")}, 0.1f));
  back("Land", 0.9f, 0.2f);
  back("Roll", 0.95f, 0.2f);
  l.transitions.push_back(T("Locomotion", "ArmedLocomotion", {If("armed")}, 0.25f));
  l.transitions.push_back(T("ArmedLocomotion", "Locomotion", {IfNot("armed")}, 0.25f));
  l.transitions.push_back(T("Locomotion", "Crouch", {If("crouched")}, 0.25f));
  l.transitions.push_back(T("ArmedLocomotion", "Crouch", {If("crouched")}, 0.25f));
  // Standing up leads to Locomotion even for an armed character; the armed transition above then
  // carries it on to ArmedLocomotion.
  l.transitions.push_back(T("Crouch", "Locomotion", {IfNot("crouched")}, 0.25f));
  // A press during a blow chains the next one of the combo.
  l.transitions.push_back(T("PunchRight", "PunchLeft", {If("punch")}, 0.08f, 0.45f));
  l.transitions.push_back(T("PunchLeft", "Uppercut", {If("punch")}, 0.08f, 0.45f));
  l.transitions.push_back(T("Uppercut", "PunchRight", {If("punch")}, 0.08f, 0.6f));
  // The way out when no further punch comes: the next blow can start from 0.45 (0.6 after the
  // uppercut), well before this exit at 0.95.
  for (const char* blow : {"PunchRight", "PunchLeft", "Uppercut"})
    l.transitions.push_back(T(blow, "Locomotion", {}, 0.2f, 0.95f));
  return l;
}

AnimatorLayer ArmsLayer() {
  AnimatorLayer l;
  l.name = "Arms";
  // Starts without influence on the pose; the weight has to be raised before aiming or shooting
  // shows.
  l.defaultWeight = 0;
  l.mask = UpperBody();
  l.defaultState = "Aim";
  // Aim, Shoot and Reload blend on the same weaponkind, 0 for the pistol and 1 for the rifle, so
  // one value switches all three together.
  l.states = {
      Blend("Aim", "weaponkind", {{0, clips::Aim(WK::kPistol)}, {1, clips::Aim(WK::kRifle)}}),
      Blend("Shoot", "weaponkind", {{0, clips::Shoot(WK::kPistol)}, {1, clips::Shoot(WK::kRifle)}}),
      Blend("Reload", "weaponkind", {{0, clips::Reload(WK::kPistol)}, {1, clips::Reload(WK::kRifle)}}),
      Single("PullBolt", clips::PullBolt()),
  };
  // Shoot also leads to itself, so a shot fired before the 0.95 exit restarts the recoil instead
  // of waiting for Aim.
  l.transitions = {T("", "Reload", {If("reload")}, 0.1f),   T("", "PullBolt", {If("pullbolt")}, 0.1f),
                   T("Aim", "Shoot", {If("shoot")}, 0.03f), T("Shoot", "Shoot", {If("shoot")}, 0.02f),
                   T("Shoot", "Aim", {}, 0.1f, 0.95f),      T("Reload", "Aim", {}, 0.15f, 0.98f),
                   T("PullBolt", "Aim", {}, 0.1f, 0.95f)};
  return l;
}

}  // namespace

ControllerPtr ThirdPersonAnimatorController() {
  static ControllerPtr c = [] {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->name = "ThirdPerson";
    for (const char* f : {"vertical", "horizontal", "velocity", "bodyrotation", "weaponkind"})
      ctrl->parameters.push_back({f, ParameterKind::kFloat, 0});
    for (const char* b : {"armed", "crouched", "running", "jumping", "My_isfalling", "driving"})
      ctrl->parameters.push_back({b, ParameterKind::kBool, 0});
    // Starts at 1, unlike the other flags, so a new character counts as standing until told
    // otherwise.
    ctrl->parameters.push_back({"isgrounded", ParameterKind::kBool, 1});
    for (const char* t : {"roll", "die", "punch", "reload", "pullbolt", "shoot"})
      ctrl->parameters.push_back({t, ParameterKind::kTrigger, 0});
    ctrl->layers = {BaseLayer(), ArmsLayer()};
    return ctrl;
  }();
  return c;
}

// One looping choice of state, with no parameters or transitions: the pose is the same clip that
// the on-foot controller plays in its Seated state.
ControllerPtr DrivingAnimatorController() {
  static ControllerPtr c = [] {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->name = "Driving";
    AnimatorLayer l;
    l.name = "Base";
    l.defaultState = "Seated";
    l.states = {Single("Seated", clips::SeatedDriving())};
    ctrl->layers = {l};
    return ctrl;
  }();
  return c;
}

ControllerPtr ParachuteAnimatorController() {
  static ControllerPtr c = [] {
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->name = "Parachute";
    AnimatorLayer l;
    l.name = "Base";
    l.defaultState = "Hanging";
    l.states = {Single("Hanging", clips::HangingInHarness())};
    ctrl->layers = {l};
    return ctrl;
  }();
  return c;
}

}  // namespace velorand::content
