// Small motions of the city's props and the parking leftovers: a spinning object, an object that
// turns to face the camera, a bobbing arrow, the parking help panel and the parking level label.
#pragma once

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand::ui {
class Label;
}

namespace velorand::game {

// One turn per second about z (on top of the other two angles).
class FixRotate : public Component {
 public:
  Vector3 rotateEular;  // degrees

  void Update() override;
};

class ObjLookAtCamera : public Component {
 public:
  Ref<Transform> cam;

  void Start() override;
  void Update() override;
};

// Bobs between half a metre above and below where it started, a second each way.
class ArrowPark : public Component {
 public:
  Vector3 Uper, Downer;

  void Start() override;
  void Update() override;
};

class ParkingHelpBox : public Component {
 public:
  void Start() override;
  void Ok_I_Agreed();
};

class CurrentLevelAsPassed : public Component {
 public:
  Ref<ui::Label> label;  // on its own object when not set

  void Start() override;
};

}  // namespace velorand::game
