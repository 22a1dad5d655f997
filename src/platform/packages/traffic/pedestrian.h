// People on the pavements: a humanoid figure on the animation layer's skeleton, walked by its clips,
// and the pedestrian AI that walks it round the blocks, waits at the corners and crosses with the
// signals.
//
// A figure's bones are the humanoid's, under "Hips". "Hips" carries the ragdoll's physics body
// (dynamic, no gravity while the figure walks) and the bones of the trunk, head and limbs a collider
// each, switched off until the figure falls. The root carries the person's own collider (a capsule)
// on a kinematic body that the AI moves.
#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/template.h"

namespace velorand {
class GameObject;
namespace anim {
class Skeleton;
}
}  // namespace velorand

namespace velorand::traffic {

class TrafficRegistry;

// The walk cycle: plays the humanoid's idle, walk and run clips blended by the pace, their strides in
// step with the ground covered. Disabling it freezes the figure in its pose (a fallen person keeps
// no animation).
class PedestrianFigure : public Component {
 public:
  float speed = 0;            // m/s the figure is walking at, set by whoever moves it
  float strideLength = 1.4f;  // m covered per full cycle of both legs at a walk
  bool woman = false;

  Ref<anim::Skeleton> skeleton;

  float phase() const { return phase_; }

  void Update() override;

 private:
  float phase_ = 0;  // 0..1 through one cycle
  float pace_ = 0;   // eased speed, so starting and stopping do not snap
  float idle_ = 0;   // seconds into the idle clip
};

class PedestrianAI : public Component {
 public:
  enum class State { kWalk, kWait, kCross };

  static constexpr float kStrollMultiplier = 1.5f;

  float walkSpeed = 0.9f;                     // m/s at multiplier 1
  float speedMultiplier = kStrollMultiplier;  // a panic raises it to run
  float pauseChance = 0.15f;                  // at a corner, the chance of stopping a moment

  // Stands the person on a pavement corner, heading for a neighbouring one.
  void PlaceAt(int node, bool clockwise);
  // Stands the person on the pavement `share` of the way from corner `node` to the next.
  void PlaceBetween(int node, bool clockwise, float share);
  // Forgets the last walk before the person is used again: one taken back mid-panic strolls again,
  // with no corner to go to until placed.
  void ResetForReuse();

  State state() const { return state_; }
  int from() const { return from_; }
  int to() const { return to_; }
  // A person whose walk cycle has stopped (fallen) neither walks nor counts as an obstacle.
  bool dead() const;
  float currentSpeed() const { return currentSpeed_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Arrive();
  bool MayCross(bool alongX) const;
  void Face(Vector3 direction);

  TrafficRegistry& Registry() const;
  mutable TrafficRegistry* registry_ = nullptr;  // found on first use
  Ref<PedestrianFigure> figure_;
  State state_ = State::kWalk;
  int from_ = -1, to_ = -1;
  bool clockwise_ = true;
  bool crossAlongX_ = false;
  int pendingCross_ = -1;
  float wait_ = 0;
  float currentSpeed_ = 0;
};

struct PedestrianLook {
  Color skin = Color::Rgb(205, 160, 120);
  Color hair = Color::Rgb(40, 30, 25);
  Color top = Color::Rgb(60, 90, 150);
  Color bottom = Color::Rgb(50, 50, 60);
  Color shoes = Color::Rgb(30, 30, 30);
  bool woman = false;
  float height = 1.75f;  // m
  float build = 1;       // girth: about 0.85 slim to 1.25 heavy
};

// The humanoid's height in its own units, crown to soles: the root is scaled to the person's height.
inline constexpr float kFigureHeight = 1.555f;

// Hangs a figure's look on its bones (meshes under the skeleton's bone objects).
using PedestrianDresser = std::function<void(anim::Skeleton&)>;

// Builds a pedestrian under `root`: the humanoid's bones with their ragdoll parts, the walk cycle,
// the AI and an audio source. `dress` draws the figure; without it the figure is plain blocks in the
// look's colours. The root is tagged "Pedestrian".
void BuildPedestrian(GameObject& root, const PedestrianLook& look, const PedestrianDresser& dress = {});
PedestrianLook RandomPedestrianLook();

}  // namespace velorand::traffic
