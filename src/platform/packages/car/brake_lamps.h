// A car's rear lamps as they glow: dark by day, lit at night (when the scene's environment is night),
// brighter whenever the car brakes, day or night. The glow is its own renderer over the lamps' lenses,
// hidden while they are dark, so a car by day costs no draw for it until it brakes.
#pragma once

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand::render {
class MeshRenderer;
}

namespace velorand::car {

class CarController;

class BrakeLamps : public Component {
 public:
  Ref<CarController> car;
  Ref<render::MeshRenderer> glow;           // drawn unlit in its material's colour, which this sets
  Color tailColor{0.55f, 0.03f, 0.02f, 1};  // lit at night
  Color brakeColor{1.0f, 0.16f, 0.10f, 1};  // braking

  void LateUpdate() override;

  enum class Shown { kDark, kTail, kBrake };
  Shown shown() const { return shown_; }

 private:
  Shown shown_ = Shown::kDark;
  bool applied_ = false;
};

}  // namespace velorand::car
