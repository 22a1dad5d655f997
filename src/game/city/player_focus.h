// Who the player is at the moment, for everything that keeps the world around them: the car while the
// player drives it, the walking character otherwise. A ride in another vehicle carries the character
// along with it, so the character's own place is the right one there too. Traffic, the minimap, the
// guiding arrow and the street-lamp culling all take their target from here, so that getting out of
// the car moves all of them to the character in the same frame and none stays with the parked car.
#pragma once

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand::car {
class CarEnterExitManager;
}
namespace velorand::minimap {
class Minimap;
class MinimapMarker;
}  // namespace velorand::minimap

namespace velorand::game {

class TrafficFocusFollower;
class GuideArrow;
class ProjectorsCulling;

class PlayerFocus : public Component {
 public:
  // On foot the camera is close behind the character: the guiding arrow floats lower and smaller
  // there, just over the head, instead of filling the top of the view.
  static constexpr float kOnFootArrowHeight = 2.5f, kOnFootArrowScale = 0.35f;

  Ref<car::CarEnterExitManager> EnterExit;  // none: the player is the car package's player vehicle
  Ref<Transform> Character;                 // the walking character's root
  Ref<Transform> Fallback;                  // until the player's car is placed (the camera)

  // What follows the player.
  Ref<TrafficFocusFollower> Traffic;
  Ref<minimap::Minimap> Map;
  Ref<GuideArrow> Arrow;
  Ref<ProjectorsCulling> Lamps;

  // The player's transform now, or null when there is nothing to follow.
  Transform* Current() const;
  bool driving() const;

  // Hands the current target to the followers when it changed, and keeps the minimap's player arrow on
  // it (the parked car keeps a car marker, so it can be found on the map).
  void Update() override;

 private:
  void MoveMarkers(Transform* now);
  void FitArrow(bool walking);
  Ref<Transform> linked_;
  bool seated_ = false;   // the player has been at the wheel
  bool leftCar_ = false;  // and is not now
  Ref<minimap::MinimapMarker> characterArrow_, carArrow_, parkedCar_;
  Ref<Transform> markedCar_;
  float arrowHeight_ = -1;  // the arrow's own height and scale, kept for the drive
  Vector3 arrowScale_;
};

}  // namespace velorand::game
