// PilotController flies the airplane while someone sits in it. The throttle follows the on-screen
// slider (above a fifth of its travel the throttle jumps to it; below, it runs down a little every
// frame), the stick axes "PilotRoll" and "PilotPitch" give roll, pitch and a rudder that follows the
// roll. Every physics step the engine pushes along the nose, the torques turn the body in its own axes,
// speed lifts it straight up while it is below HeightEffective, and with the roll stick let go the
// wings level themselves slowly. The propellers turn with the throttle and the engine grows louder
// with it, never past the saved effects volume.
//
// Axes: +z is the nose, +x the right wing, +y up. Pitch +1 puts the nose down (the stick pushed
// forward), roll +1 banks to the right, yaw +1 turns the nose right.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace velorand {
class GameObject;
class Rigidbody;
}  // namespace velorand
namespace velorand::audio {
class AudioSource;
}
namespace velorand::ui {
class Slider;
}

namespace velorand::game {

enum class FanRotate { X = 0, Y = 1, Z = 2 };

class PilotController : public Component {
 public:
  Ref<ui::Slider> Accselaration;                         // the throttle slider, 0..1
  Ref<Rigidbody> rb;                                     // found on this object when it is created
  Ref<audio::AudioSource> EngineSound;                   // found on this object when it is created
  float HeightEffective = 0;                             // m: speed lifts the plane only below this height
  float throttleIncrement = 0.1f;                        // throttle lost per frame while the slider is low
  float EngineSpeed = 200;                               // N of push per throttle unit
  float lift = 135;                                      // N of lift per m/s of speed
  float Yaw_Force = 0, Roll_Force = 0, Pitch_Force = 0;  // N·m at full stick
  float throttle = 0;                                    // 0..100
  float roll = 0, pitch = 0, yaw = 0;                    // this frame's steering, -1..1
  float VOL = 0;                                         // the saved effects volume, read when created
  Ref<GameObject> Rotor1, Rotor2, Rotor3, Rotor4;        // propellers; any may be missing
  Ref<GameObject> Borner1, Borner2;                      // engine flames; shown while the controller runs
  FanRotate RotateFanDirection = FanRotate::X;           // the propellers' own turning axis

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void ShowFlames(bool shown);
  // throttle × 0.01, within 0 and the saved effects volume.
  float EngineVolume() const;
};

}  // namespace velorand::game
