/*
 * Refreshes the on-foot display each frame from the character and the weapon in its hand. Start
 * finds the character and remembers the crosshair's resting scale; Update eases the crosshair back
 * to it, widens it by the weapon's spread and sets icons and name. Without a character, Update
 * leaves the display as it was.
 */
#include "game/character/game_manager_and_ui.h"

#include "game/character/third_person_controller.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/packages/tps/weapon.h"
#include "platform/ui/graphic.h"

namespace velorand::game {

namespace {

render::TexturePtr Icon(const std::vector<render::TexturePtr>& icons, int index) {
  // An index outside the list, such as a weapon's switch ID of -1, gives no picture instead of
  // reading past the end.
  return index >= 0 && index < static_cast<int>(icons.size()) ? icons[index] : nullptr;
}

}  // namespace

void GameManagerAndUI::Start() {
  if (Crosshair) {
    CrosshairStartSize = Crosshair->transform().localScale();
    // Only x is kept, so the crosshair is scaled evenly on all axes from here on.
    CurrentSize = CrosshairStartSize.x;
  }
  if (!PlayerCharacter) PlayerCharacter = world().FindObjectOfType<ThirdPersonController>();
  if (!PlayerCharacter)
    for (auto& o : world().objects())
      if (auto* c = o->GetComponent<ThirdPersonController>()) {
        PlayerCharacter = c;
        break;
      }
}

void GameManagerAndUI::Update() {
  ThirdPersonController* pc = PlayerCharacter.get();
  if (!pc) return;
  tps::Weapon* weapon = pc->WeaponInUse.get();
  if (ScaleCrosshairWithPrecision && Crosshair) {
    // In a 0.02 s frame a tenth of the gap closes: from 2 towards 1 gives 1.9.
    CurrentSize = mathf::Lerp(CurrentSize, CrosshairStartSize.x, 5 * Time::deltaTime());
    Crosshair->transform().SetLocalScale({CurrentSize, CurrentSize, CurrentSize});
    // Added after the scale is written, so it shows in the next frame. A ShotErrorProbability of 1
    // adds 0.45 per frame at the default sensibility.
    if (pc->IsArmed && weapon) CurrentSize += weapon->ShotErrorProbability * 3 * CrosshairSensibility;
  }
  if (Crosshair) Crosshair->gameObject().SetActive(weapon != nullptr);
  if (FistOrBulletImage) FistOrBulletImage->sprite = weapon ? BulletIcon : FistIcon;
  if (DisplayWeaponInformation) {
    if (weapon) {
      if (WeaponName) WeaponName->text = weapon->WeaponName;
      weaponIndex = weapon->WeaponSwitchID;
    } else {
      if (WeaponName) WeaponName->text = Fist;
      // Bare fists use picture 0, the same slot as a weapon with switch ID 0.
      weaponIndex = 0;
    }
    if (SelectedWeaponImage) SelectedWeaponImage->sprite = Icon(WeaponsIcon, weaponIndex);
  }
  if (pc->IsDead && HiddenAllUiWhenDie && All_UI) All_UI->SetActive(false);
}

}  // namespace velorand::game
