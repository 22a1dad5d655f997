// The on-foot HUD: the crosshair (hidden with bare fists, widened by the weapon's spread), the fist
// or bullet icon, and the weapon's name and picture.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/render/texture.h"

namespace velorand::ui {
class Image;
class Label;
}  // namespace velorand::ui

namespace velorand::game {

class ThirdPersonController;

class GameManagerAndUI : public Component {
 public:
  Ref<ThirdPersonController> PlayerCharacter;
  bool IsMobile = false;
  bool HiddenAllUiWhenDie = false;
  bool HiddenUIWhenPressF2 = false;
  Ref<GameObject> All_UI;
  Ref<GameObject> MobileUIPanel, MobileButtonsPanel;
  Ref<ui::Image> FistOrBulletImage;
  render::TexturePtr FistIcon, BulletIcon;
  bool ScaleCrosshairWithPrecision = true;
  bool HiddenWhenDriving = false;
  Ref<ui::Image> Crosshair;
  float CrosshairSensibility = 0.15f;
  Vector3 CrosshairStartSize;
  float CurrentSize = 1;
  bool DisplayWeaponInformation = true;
  Ref<ui::Label> WeaponName;
  Ref<ui::Image> SelectedWeaponImage;
  std::string Fist;
  std::vector<render::TexturePtr> WeaponsIcon;
  int weaponIndex = 0;

  void Start() override;
  void Update() override;
};

}  // namespace velorand::game
