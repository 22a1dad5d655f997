// TakeSelfie: the phone's selfie mode. A second camera on a target the player turns and moves with
// the sticks, the on-foot screen swapped for the selfie controls, and a shutter that saves the
// picture like the camera button, with the selfie controls hidden from it.
#pragma once

#include <string>

#include "game/media/picture_saver.h"
#include "platform/engine/world.h"

namespace velorand::game {

// The two cheats a selfie switches on (big head, big arms and weapon). The cheat menu's CheatCodes
// provides the real ones; a scene without it gets these flags alone.
class CheatFlags : public Component {
 public:
  bool BigHead = false, BigArmWeapon = false;
  // Make the body (and the menu) match the flags as they are now. The selfie sets the flags and
  // calls these; the menu's toggles flip a flag and then call them.
  virtual void ShowBigHead() {}
  virtual void ShowBigArmWeapon() {}
};

class TakeSelfie : public Component {
 public:
  bool IsSelfie = false;
  std::string Matn = "سلفی در پوشهٔ تصاویر ذخیره شد";
  Ref<GameObject> JoyStickLeft, JoyStickRight, CloseBtn, TakeBtn;  // the selfie controls
  Ref<CheatFlags> Cheats;
  Ref<GameObject> TPS_BUTTONS, TPS_CAMERA, MINIMAP, PAUSE;  // the normal on-foot screen
  Ref<GameObject> SELFIE_CAMERA, SELFIE_UI;
  Vector3 POS_DEFAULT;
  Quaternion ROT_DEFAULT = Quaternion::Identity();
  Ref<Transform> SELFIE_IK, NORMAL_IK;  // the selfie target and its normal pose
  float rotationSpeed = 90;             // degrees per second at full stick
  float movementSpeed = 1;              // metres per second at full stick

  void Start() override;
  void Update() override;
  void ReadyForSelfie();
  void BackSelfie();
  void Take();

  bool busy() const { return busy_; }
  const SavedPicture& lastSaved() const { return last_; }

 private:
  bool busy_ = false;
  SavedPicture last_;
};

}  // namespace velorand::game
