/*
 * Selfie mode is a swap between two sets of screen objects. ReadyForSelfie hides the on-foot set
 * and shows the selfie set, and BackSelfie swaps them back and returns the target to its normal
 * pose. Update steers the target from the input axes only while IsSelfie is set. Take leaves the
 * capture to CaptureShot, and busy_ stays set until the callback has stored the result, so a
 * second press in between is dropped.
 */
#include "game/media/take_selfie.h"

#include "game/media/take_shot.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"

namespace velorand::game {

namespace {

void Show(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void TakeSelfie::Start() {
  if (SELFIE_IK) {
    POS_DEFAULT = SELFIE_IK->position();
    ROT_DEFAULT = SELFIE_IK->rotation();
  }
}

void TakeSelfie::Update() {
  if (!IsSelfie || !SELFIE_IK) return;
  float dt = Time::deltaTime();
  Transform& t = *SELFIE_IK;
  // Scaling by dt makes the turn independent of the frame rate: an axis at 1 with 90 degrees per
  // second over a 0.02 s frame gives 1.8 degrees.
  t.Rotate(Vector3::Up() * (Input::GetAxis("Mouse X") * rotationSpeed * dt));
  t.Rotate(Vector3::Left() * (Input::GetAxis("Mouse Y") * rotationSpeed * dt));
  t.Translate(Vector3(Input::GetAxis("Horizontal"), 0, Input::GetAxis("Vertical")) * (movementSpeed * dt));
}

void TakeSelfie::ReadyForSelfie() {
  IsSelfie = true;
  if (Cheats) {
    Cheats->BigHead = true;
    Cheats->BigArmWeapon = true;
    Cheats->ShowBigHead();
    Cheats->ShowBigArmWeapon();
  }
  for (auto* o : {&TPS_BUTTONS, &TPS_CAMERA, &MINIMAP, &PAUSE})
    Show(*o, false);
  Show(SELFIE_UI, true);
  Show(SELFIE_CAMERA, true);
}

void TakeSelfie::BackSelfie() {
  IsSelfie = false;
  Show(SELFIE_UI, false);
  Show(SELFIE_CAMERA, false);
  for (auto* o : {&TPS_BUTTONS, &TPS_CAMERA, &MINIMAP, &PAUSE})
    Show(*o, true);
  if (SELFIE_IK && NORMAL_IK) SELFIE_IK->SetPositionAndRotation(NORMAL_IK->position(), NORMAL_IK->rotation());
}

void TakeSelfie::Take() {
  if (busy_) return;
  busy_ = true;
  ShotRecipe recipe{{JoyStickLeft, JoyStickRight, CloseBtn, TakeBtn}, {}, "Korvanta_", Matn};
  StartRoutine(CaptureShot(*this, std::move(recipe), [self = Ref<TakeSelfie>(this)](const SavedPicture& r) {
    if (!self) return;
    self->last_ = r;
    self->busy_ = false;
  }));
}

}  // namespace velorand::game
