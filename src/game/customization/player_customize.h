// The walking character's outfit: Player_Customize applies the stored hat, mask and clothes colours
// when the character starts (in the garage and in the city); the garage's five outfit items change
// them and store each choice at once (outfits are free).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/material.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

// A stored colour that is no colour (the squares of its four parts sum below 1e-10, as an absent key
// does) reads as white; black with alpha 1 stays black.
Color OutfitColor(Color stored);

class Player_Customize : public Component {
 public:
  Ref<Transform> HATs;  // its children are the hats, in order
  std::vector<Ref<GameObject>> HATsArray;
  Ref<Transform> MASKs;  // its children are the masks
  std::vector<Ref<GameObject>> MASKsArray;
  render::MaterialPtr TopMaterial, PantMaterial, ShoeMaterial;

  void Start() override;
  void ChangeHATs(int index);
  void ChangeMASKs(int index);
  void ChangeTopColor(Color c);
  void ChangePantColor(Color c);
  void ChangeShoeColor(Color c);

 private:
  static void ShowOnly(const std::vector<Ref<GameObject>>& all, int index);
  void BuildArrays();
  bool built_ = false;
};

// The scene's character outfit, when an item was not given one.
Player_Customize* FindCustomize(World& world);

// Chooses one of the hats or masks with Next and Previous, wrapping at both ends.
class OutfitVariantPurchase : public Component {
 public:
  Ref<ui::Button> NextOption, PrevOption;
  int32_t index = 0;
  Ref<ui::Label> IndexState;                 // index + 1
  Ref<Player_Customize> PlayerCustomScript;  // the garage's character; found when not set

  void Start() override;
  void CurrentItemChosed();
  void Next();
  void Previous();
  void UpdateUI();

  const std::string& key() const { return key_; }
  int lastVariant() const { return last_; }

 protected:
  using Apply = void (Player_Customize::*)(int);
  OutfitVariantPurchase(std::string key, int last, Apply apply)
      : key_(std::move(key)), last_(last), apply_(apply) {}

 private:
  void Show();
  std::string key_;
  int last_;
  Apply apply_;
};

class HatPurchase : public OutfitVariantPurchase {
 public:
  HatPurchase() : OutfitVariantPurchase("Player_Hat", 6, &Player_Customize::ChangeHATs) {}
};

class MaskPurchase : public OutfitVariantPurchase {
 public:
  MaskPurchase() : OutfitVariantPurchase("Player_Mask", 7, &Player_Customize::ChangeMASKs) {}
};

// Chooses a clothes colour with the colour picker; what the swatch shows is worn and stored every
// frame, with no buy button.
class OutfitColorPurchase : public Component {
 public:
  Ref<ui::Image> Result;  // the picker's swatch
  Ref<ui::ColorPicker> CUI;
  Ref<Player_Customize> PlayerCustomScript;  // the garage's character; found when not set

  void Start() override;
  void CurrentItemChosed();
  void Update() override;

  const std::string& key() const { return key_; }

 protected:
  using Apply = void (Player_Customize::*)(Color);
  OutfitColorPurchase(std::string key, Apply apply) : key_(std::move(key)), apply_(apply) {}

 private:
  Color Swatch() const;
  std::string key_;
  Apply apply_;
};

class TopColorPurchase : public OutfitColorPurchase {
 public:
  TopColorPurchase() : OutfitColorPurchase("Player_TopColor", &Player_Customize::ChangeTopColor) {}
};
class PantColorPurchase : public OutfitColorPurchase {
 public:
  PantColorPurchase() : OutfitColorPurchase("Player_PantColor", &Player_Customize::ChangePantColor) {}
};
class ShoeColorPurchase : public OutfitColorPurchase {
 public:
  ShoeColorPurchase() : OutfitColorPurchase("Player_ShoeColor", &Player_Customize::ChangeShoeColor) {}
};

}  // namespace velorand::game
