/*
 * Tests the animator on a humanoid skeleton by stepping it with Evaluate and reading bone angles,
 * state names and raised events. Most clips hold the spine at a fixed pitch, so the angle read
 * back directly shows how strongly a state or layer is blended in. The last two tests leave the
 * state machine aside: one solves arm IK on the same skeleton, the other samples the procedural
 * clips themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/animation/humanoid.h"
#include "platform/animation/ik.h"
#include "platform/animation/procedural_clips.h"
#include "support/character_clips.h"
#include "support/world_fixture.h"

namespace velorand::anim {
namespace {

// A clip that holds one bone at a pitch and raises the given events.
ClipPtr Still(std::string name, float pitch, float length, bool loop,
              std::vector<AnimationEvent> events = {}) {
  // The sample function ignores the time, so any change in the spine's pitch comes from blending
  // and not from the clip playing on.
  auto c = std::make_shared<Clip>();
  c->name = std::move(name);
  c->length = length;
  c->loop = loop;
  c->events = std::move(events);
  c->sample = [pitch](float, Pose& p) { p.Set(HumanBone::kSpine, pitch); };
  return c;
}

class AnimatorTest : public testing::WorldTest {
 protected:
  AnimatorTest() {
    GameObject& root = world.CreateObject("Figure");
    skeleton = &BuildHumanoidSkeleton(root);
    animator = &root.AddComponent<Animator>();
    animator->onEvent.AddListener([this](const std::string& e) { events.push_back(e); });
  }
  float SpinePitch() const {
    Vector3 e = skeleton->bone(HumanBone::kSpine)->localEulerAngles();
    // Euler angles can come back as 0 to 360, so 350 is turned into -10 to compare with small
    // pitches around zero.
    return e.x > 180 ? e.x - 360 : e.x;
  }

  Skeleton* skeleton;
  Animator* animator;
  std::vector<std::string> events;
};

TEST_F(AnimatorTest, TriggerStartsACrossFadeAndIsConsumed) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"go", ParameterKind::kTrigger, 0}};
  AnimatorLayer l;
  l.defaultState = "A";
  l.states = {{"A", Still("A", 0, 1, true)}, {"B", Still("B", 40, 1, true)}};
  // The last two numbers are the fade time in seconds and the exit time. With -1 the transition
  // does not wait for the clip and starts as soon as its condition holds.
  l.transitions = {{"A", "B", {{"go", ConditionMode::kIf, 0}}, 0.2f, -1}};
  c->layers = {l};
  animator->SetController(c);
  animator->Evaluate(0.1f);
  EXPECT_EQ(animator->currentState(), "A");
  animator->SetTrigger("go");
  animator->Evaluate(0.1f);
  // The current state already names the target while the fade is still running.
  EXPECT_EQ(animator->currentState(), "B");
  EXPECT_FALSE(animator->GetBool("go"));
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_NEAR(SpinePitch(), 40 * 0.5f, 1.0f) << "halfway through a 0.2 s fade after 0.1 s";
  // Brings the time since the trigger to 0.3 s, past the end of the 0.2 s fade.
  animator->Evaluate(0.2f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(SpinePitch(), 40, 0.5f);
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipAndEventsFireOncePerPass) {
  auto c = std::make_shared<AnimatorController>();
  AnimatorLayer l;
  l.defaultState = "Blow";
  l.states = {{"Blow", Still("Blow", 10, 0.5f, false, {{0.2f, "hit"}})},
              {"Walk", Still("Walk", 0, 1.0f, true, {{0.0f, "step"}, {0.5f, "step"}})}};
  // The exit time is a share of the clip's length: 0.9 of 0.5 s is 0.45 s. After 0.25 s the state
  // is therefore still Blow, and after 0.5 s it has moved on to Walk without any condition.
  l.transitions = {{"Blow", "Walk", {}, 0.0f, 0.9f}};
  c->layers = {l};
  animator->SetController(c);
  for (int i = 0; i < 5; ++i)
    animator->Evaluate(0.05f);  // 0.25 s: past the hit, before the exit time
  EXPECT_EQ(animator->currentState(), "Blow");
  EXPECT_EQ(events, std::vector<std::string>{"hit"});
  for (int i = 0; i < 5; ++i)
    animator->Evaluate(0.05f);
  EXPECT_EQ(animator->currentState(), "Walk");
  // Drops the hit and any step already raised. Two whole loops then hold four steps wherever in
  // the loop the count begins.
  events.clear();
  for (int i = 0; i < 40; ++i)
    animator->Evaluate(0.05f);  // two seconds of a one-second loop: four steps
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(AnimatorTest, UpperLayerMovesOnlyItsBonesByItsWeight) {
  auto c = std::make_shared<AnimatorController>();
  AnimatorLayer base;
  base.defaultState = "Rest";
  base.states = {{"Rest", Still("Rest", 0, 1, true)}};
  AnimatorLayer arms;
  // Half weight over a base pose of 0 turns the spine pitch of 30 into 15.
  arms.defaultWeight = 0.5f;
  arms.mask = UpperBody();
  arms.defaultState = "Lean";
  auto lean = std::make_shared<Clip>();
  lean->sample = [](float, Pose& p) {
    p.Set(HumanBone::kSpine, 30);
    // Set on purpose although the leg lies outside the upper-body mask: it must stay at 0.
    p.Set(HumanBone::kLeftUpperLeg, 30);
  };
  arms.states = {{"Lean", lean}};
  c->layers = {base, arms};
  animator->SetController(c);
  animator->Evaluate(0.02f);
  EXPECT_NEAR(SpinePitch(), 15, 0.5f);
  EXPECT_NEAR(skeleton->bone(HumanBone::kLeftUpperLeg)->localEulerAngles().x, 0, 0.01f);
}

TEST_F(AnimatorTest, AnUnknownStatePlaysTheFirstOneAndIsLoggedOncePerName) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Misspelt";
  // A bool and not a trigger, so the condition stays true and the transition is tried again on
  // each Evaluate.
  c->parameters = {{"go", ParameterKind::kBool, 0}};
  AnimatorLayer l;
  l.name = "Base";
  // Neither this name nor the transition's target "Runn" is among the states. Both must fall back
  // to the first state in the list, Idle.
  l.defaultState = "Idel";
  l.states = {{"Idle", Still("Idle", 0, 1, true)}, {"Run", Still("Run", 40, 1, true)}};
  l.transitions = {{"Idle", "Runn", {{"go", ConditionMode::kIf, 0}}, 0.0f, -1}};
  c->layers = {l};
  animator->SetController(c);
  EXPECT_EQ(animator->currentState(), "Idle");
  // A second figure on the same controller, and a transition into the unknown name every frame.
  GameObject& other = world.CreateObject("Other");
  BuildHumanoidSkeleton(other);
  other.AddComponent<Animator>().SetController(c);
  animator->SetBool("go", true);
  for (int i = 0; i < 10; ++i)
    animator->Evaluate(0.05f);
  EXPECT_EQ(animator->currentState(), "Idle") << "the transition lands on the first state";
  // Counts log lines that hold both the controller's name and the state name in quotes, so
  // unrelated messages do not disturb the count.
  auto logged = [&](const std::string& name) {
    return std::count_if(logLines.begin(), logLines.end(), [&](const std::string& line) {
      return line.find("Misspelt") != std::string::npos && line.find("\"" + name + "\"") != std::string::npos;
    });
  };
  EXPECT_EQ(logged("Idel"), 1);
  EXPECT_EQ(logged("Runn"), 1);
}

TEST_F(AnimatorTest, TwoBoneIKReachesWhatIsInReachAndStretchesTowardsTheRest) {
  Transform& upper = *skeleton->bone(HumanBone::kRightUpperArm);
  Transform& lower = *skeleton->bone(HumanBone::kRightLowerArm);
  Transform& hand = *skeleton->bone(HumanBone::kRightHand);
  Vector3 shoulder = upper.position();
  // The length of the fully stretched arm, the furthest the hand can get from the shoulder.
  float reach =
      Vector3::Distance(shoulder, lower.position()) + Vector3::Distance(lower.position(), hand.position());
  const Vector3 targets[] = {shoulder + Vector3{0.1f, -0.2f, 0.25f}, shoulder + Vector3{0, 0, 0.3f},
                             shoulder + Vector3{0.2f, 0.2f, 0.1f}, shoulder + Vector3{0, -0.47f, 0.01f}};
  for (Vector3 target : targets) {
    // Each target is solved from the same starting pose, so a result does not depend on the target
    // before it.
    skeleton->ResetPose();
    SolveTwoBoneIK(upper, lower, hand, target, {0, 0, -1}, 1);
    EXPECT_LT(Vector3::Distance(hand.position(), target), 0.01f)
        << target.x << "," << target.y << "," << target.z;
  }
  skeleton->ResetPose();
  // 2 m is beyond the arm's length, so the hand should end at full reach in the target's direction
  // instead of at the target.
  Vector3 far = shoulder + Vector3{0, 0, 2};
  SolveTwoBoneIK(upper, lower, hand, far, {0, 0, -1}, 1);
  EXPECT_NEAR(Vector3::Distance(hand.position(), shoulder), reach, 0.01f);
  EXPECT_GT(hand.position().z, shoulder.z + reach * 0.95f) << "points straight at a target out of reach";
}

TEST_F(AnimatorTest, EveryProceduralClipPosesFiniteRotations) {
  const std::vector<anim::ClipPtr> all = testing::CharacterClips();
  // Each clip is sampled in sevenths of its length, which must be above zero or t would never
  // advance.
  for (const ClipPtr& clip : all)
    for (float t = 0; t <= clip->length; t += clip->length / 7) {
      Pose p;
      clip->sample(t, p);
      for (auto& q : p.rotation)
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-3f) << clip->name << " at " << t;
      for (auto& e : clip->events)
        ASSERT_LE(e.time, clip->length) << clip->name;
    }
}

}  // namespace
}  // namespace velorand::anim
