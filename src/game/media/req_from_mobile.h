// ReqFromMobile: the phone's delivery app brings the helicopter, tank, jetpack or motorbike next to
// the player. A vehicle not in the scene shows a "coming soon" toast instead; a player seated in a
// vehicle brings nothing.
#pragma once

#include "platform/engine/world.h"

namespace velorand::game {

class ReqFromMobile : public Component {
 public:
  Ref<Transform> Player;
  Ref<GameObject> Helicopter, Tank, Jetpack, Motobike;

  // Within this distance of the player a vehicle stays where it is.
  static constexpr float kStayWithin = 20;

  void Req_Helicopter() { Bring(Helicopter); }
  void Req_Tank() { Bring(Tank); }
  void Req_Jetpack() { Bring(Jetpack); }
  void Req_Motobike() { Bring(Motobike); }

  // Moves the vehicle 10 m ahead of the player and 3 m up, unrotated, when it is farther than 20 m.
  // True when it moved.
  bool Bring(const Ref<GameObject>& vehicle);
};

}  // namespace velorand::game
