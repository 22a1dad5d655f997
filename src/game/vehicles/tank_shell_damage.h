// What a tank shell's blast does to the city around it: within `Radius` it breaks street furniture
// and props, wrecks traffic cars, knocks pedestrians down and hurts the walking character, more the
// closer it stands. It sits on the blast object and acts once, when the blast appears.
#pragma once

#include "platform/engine/component.h"

namespace velorand::game {

class TankShellDamage : public Component {
 public:
  float Radius = 6;    // m
  float Damage = 120;  // health taken from a walking character at the blast's centre, less further out
  int victims() const { return victims_; }  // things it hurt

  void Start() override;

 private:
  int victims_ = 0;
};

}  // namespace velorand::game
