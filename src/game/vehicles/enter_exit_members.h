// The five vehicles of the enter/exit family. Each names its scene objects as the scenes set them,
// hands them to the shared sequence and says what it does differently through its row.
//
// The controllers of the vehicles built as packages of their own are held as plain components
// (`Ref<Component>`), so a scene wires the motorbike, the tank or the airplane by filling fields.
#pragma once

#include <functional>

#include "game/vehicles/enter_exit.h"

namespace velorand::flight {
class HelicopterController;
class JetpackController;
}  // namespace velorand::flight

namespace velorand::game {

class EnterExitChoper : public EnterExitVehicle {
 public:
  static const EnterExitRow kRow;

  Ref<flight::ChopperInput> ChopperInput;
  Ref<car::CharacterUiCanvas> CharacterDisplay;
  Ref<GameObject> PlayerSitObject;
  Ref<GameObject> Player;
  Ref<GameObject> CarUi, CarCamera;
  Ref<GameObject> Tps_UI, Tps_Camera;
  Ref<GameObject> Choper_Ui, Choper_Camera;
  Ref<GameObject> ChoperEnterButton, ChoperExitButton;
  Ref<Transform> GetOutPos;
  Ref<Transform> RH, LH, SPINE, RF, LF;
  float DistanceCamera = 14, HeightCamera = 5;
  Ref<GameObject> BlobShadowPlayer;
  Ref<flight::HelicopterController> Controller;  // the helicopter's own

  void EntredChoper() { Enter(); }
  void ExitedChoper() { Exit(); }

  const EnterExitRow& row() const override { return kRow; }
  EnterExitParts Parts() const override;

 protected:
  void PointEnterButton() override;
  void PointExitButton(bool afterSeating) override;
};

class EnterExitJectpack : public EnterExitVehicle {
 public:
  static const EnterExitRow kRow;

  Ref<flight::ChopperInput> ChopperInput;
  Ref<car::CharacterUiCanvas> CharacterDisplay;
  Ref<GameObject> Player;
  Ref<GameObject> CarUi, CarCamera;
  Ref<GameObject> Tps_UI, Tps_Camera;
  Ref<GameObject> Jetpack_Ui, Choper_Camera;
  Ref<GameObject> JetpackEnterButton, JetpackExitButton;
  Ref<Transform> GetOutPos;
  Ref<Transform> RH, LH, SPINE, RF, LF;
  float DistanceCamera = 5, HeightCamera = 2;
  Ref<render::ParticleSystem> RocketFireLeft, RocketFireRight;
  Ref<GameObject> Holder;
  Ref<flight::JetpackController> Controller;

  void EntredJetpack() { Enter(); }
  void ExitedJetpack() { Exit(); }

  const EnterExitRow& row() const override { return kRow; }
  EnterExitParts Parts() const override;
};

class EnterExitMotorbike : public EnterExitVehicle {
 public:
  static const EnterExitRow kRow;

  anim::ControllerPtr ThirdPersonAnimatorController, DrivingAnimator;
  Ref<car::CharacterUiCanvas> CharacterDisplay;
  Ref<GameObject> Player;
  Ref<GameObject> CarUi, CarCamera;
  Ref<GameObject> Tps_UI, Tps_Camera;
  Ref<GameObject> Motorbike_Ui, Choper_Camera;
  Ref<GameObject> MotorbikeEnterButton, MotorbikeExitButton;
  Ref<Transform> GetOutPos;
  Ref<Transform> PlayerSitPos;
  Ref<Transform> RH, LH, RF, LF;
  float DistanceCamera = 5, HeightCamera = 1.8f;
  Ref<GameObject> BlobShadowPlayer;
  Ref<Component> MotorbikeController;  // the motorbike's controller
  Ref<Component> RiderAnimation;       // the rider component on the character
  // Hands the rider component its hand and foot targets (the scene knows its type).
  std::function<void(const EnterExitParts&)> PoseRider;

  void EntredMotobike() { Enter(); }
  void ExitedMotobike() { Exit(); }

  const EnterExitRow& row() const override { return kRow; }
  EnterExitParts Parts() const override;
};

class EnterExitTank : public EnterExitVehicle {
 public:
  static const EnterExitRow kRow;

  Ref<car::CharacterUiCanvas> CharacterDisplay;
  Ref<GameObject> Player;
  Ref<GameObject> CarUi, CarCamera;
  Ref<GameObject> Tps_UI, Tps_Camera;
  Ref<GameObject> Tank_Ui, Tank_Camera;
  Ref<GameObject> TankEnterButton, TankExitButton;
  Ref<Transform> GetOutPos;
  Ref<Transform> RH, LH, SPINE, RF, LF;
  Ref<Component> TankGunController, TankController;
  // The tank's speed in km/h (the tank controller's); unset, the speed of the tank's body.
  std::function<float()> TankSpeedKmh;

  void EntredTank() { Enter(); }
  void ExitedTank() { Exit(); }

  float SpeedKmh() const override;
  const EnterExitRow& row() const override { return kRow; }
  EnterExitParts Parts() const override;

 protected:
  void PointEnterButton() override;
  void PointExitButton(bool afterSeating) override;
};

class EnterExitPilot : public EnterExitVehicle {
 public:
  static const EnterExitRow kRow;

  Ref<car::CharacterUiCanvas> CharacterDisplay;
  Ref<GameObject> Player;
  Ref<GameObject> CarUi, CarCamera;
  Ref<GameObject> Tps_UI, Tps_Camera;
  Ref<GameObject> Pilot_Ui, Choper_Camera;
  Ref<GameObject> PilotEnterButton, PilotExitButton;
  Ref<Transform> GetOutPos;
  float DistanceCamera = 16, HeightCamera = 5;
  Ref<GameObject> BlobShadowPlayer;
  Ref<Component> PilotController;
  // Puts the airplane's throttle and its slider back to 0 (the scene knows the controller's type).
  std::function<void()> StopThrottle;

  void EntredPilot() { Enter(); }
  void ExitedPilot() { Exit(); }

  const EnterExitRow& row() const override { return kRow; }
  EnterExitParts Parts() const override;

 protected:
  void PointEnterButton() override;
  void PointExitButton(bool afterSeating) override;
};

}  // namespace velorand::game
