// The customization shop's items: each lets the player pick one option for the selected car, shows
// it on the car at once through the car's appearance applier and records it under the per-car option
// keys ("CAR_" + car + suffix for the choice, + item number for ownership).
//
//   indexed items   one variant out of a fixed number, browsed with Next and Previous; every variant
//                   shown is owned and saved at once, so the buy button only carries the price
//   colour items    a colour from the colour picker, previewed on the car every frame, saved by buy
//   suspension      four sliders, previewed every frame, saved by buy
//   smoke kit       one kit, bought with its price
//
// The car number is read from "CAR_Selected" at every read and write. Colour, suspension and plate
// buys cost nothing; prices still pass the balance check the confirmation dialog runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/customization/customizeation_v3.h"
#include "game/customization/tuning_handler.h"
#include "game/garage/confirm_purchase_item.h"
#include "game/shell/data.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/graphic.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

// ---------------------------------------------------------------------------------- indexed items

class IndexedPurchase : public Component, public ShopItem {
 public:
  Ref<TuningHandler> CarSelection;
  Ref<ui::Button> NextOption;
  Ref<ui::Button> PrevOption;
  Ref<ui::Button> BuyOption;  // its child label shows the price
  int32_t index = 0;          // variant on show; 0 is the stock one
  std::vector<std::string> Prices;
  Ref<ui::Label> IndexState;  // index + 1

  void Start() override;
  // Loads the selected car's choice and shows it (the panel calls this when the category opens).
  virtual void CurrentItemChosed();
  virtual void UpdateUI();
  void BuySelected() override;
  virtual void Next();
  virtual void Previous();

  const std::string& suffix() const { return suffix_; }
  int lastVariant() const { return last_; }

 protected:
  // `apply` may be null: an item the car does not show (a sound).
  using Apply = void (Customizeation_V3::*)(int);
  IndexedPurchase(const std::string& suffix, int last, Apply apply)
      : suffix_(suffix), last_(last), apply_(apply) {}
  // Wires Next, Previous and buy.
  void WireButtons();
  void ShowOnCar();
  std::string SelectionKey() const;
  std::string OwnedKey(int item) const;
  // Step 1 and 2 of UpdateUI: the shown variant owned, its price on the buy button.
  void OwnAndPrice();
  // The purchase itself: false when the price is not covered (nothing changes then).
  bool Pay();
  Customizeation_V3* Applier() const;

 private:
  std::string suffix_;
  int last_;
  Apply apply_;
};

class RingPurchase : public IndexedPurchase {
 public:
  RingPurchase() : IndexedPurchase(DATA::Option_Ring, 32, &Customizeation_V3::ChangeRing) {}
};
class SpoilerPurchase : public IndexedPurchase {
 public:
  SpoilerPurchase() : IndexedPurchase(DATA::Option_Spoiler, 10, &Customizeation_V3::ChangeSpoiler) {}
};
class HoodPurchase : public IndexedPurchase {
 public:
  HoodPurchase() : IndexedPurchase(DATA::Option_Hoods, 25, &Customizeation_V3::ChangeHood) {}
};
class RoofPurchase : public IndexedPurchase {
 public:
  RoofPurchase() : IndexedPurchase(DATA::Option_Roofs, 12, &Customizeation_V3::ChangeRoof) {}
};
class EgzozPurchase : public IndexedPurchase {
 public:
  EgzozPurchase() : IndexedPurchase(DATA::Option_Egzoz, 10, &Customizeation_V3::ChangeEgzoz) {}
};
// The only item whose purchase ends with the purchase-done notice.
class BokselBandPurchase : public IndexedPurchase {
 public:
  BokselBandPurchase() : IndexedPurchase(DATA::Option_BokselBand, 8, &Customizeation_V3::ChangeBokselBand) {}
  void BuySelected() override;
};
class DecalPurchase : public IndexedPurchase {
 public:
  DecalPurchase() : IndexedPurchase(DATA::Option_Decals, 23, &Customizeation_V3::ChangeDecal) {}
};
class BehindWindowPurchase : public IndexedPurchase {
 public:
  BehindWindowPurchase()
      : IndexedPurchase(DATA::Option_BehindWindowSprite, 19, &Customizeation_V3::ChangeBehindWindowSprite) {}
};
class FarmoonCoverPurchase : public IndexedPurchase {
 public:
  FarmoonCoverPurchase() : IndexedPurchase(DATA::Option_FarmoonCover, 6, &Customizeation_V3::ChangeCovers) {}
};
class EmojiPurchase : public IndexedPurchase {
 public:
  EmojiPurchase() : IndexedPurchase(DATA::Option_EmojiDash, 10, &Customizeation_V3::ChangeEmoji) {}
};
class AvizAynehPurchase : public IndexedPurchase {
 public:
  AvizAynehPurchase() : IndexedPurchase(DATA::Option_AvizAyneh, 15, &Customizeation_V3::ChangeAvizAyneh) {}
};

// ----------------------------------------------------------------------------------- colour items

class ColorPurchase : public Component, public ShopItem {
 public:
  Ref<TuningHandler> CarSelection;
  Ref<ui::Button> BuyOption;
  Ref<ui::Image> Result;  // the picker's swatch: the colour being chosen
  Ref<ui::ColorPicker> CUI;

  void Start() override;
  // Live preview of what the picker shows.
  void Update() override;
  virtual void CurrentItemChosed();
  void UpdateUI() {}
  void BuySelected() override;

  Color defaultColor() const { return default_; }

 protected:
  using Apply = void (Customizeation_V3::*)(Color);
  ColorPurchase(const std::string& colorSuffix, const std::string& coloredSuffix, Color fallback, Apply apply)
      : colorSuffix_(colorSuffix), coloredSuffix_(coloredSuffix), default_(fallback), apply_(apply) {}
  Color Swatch() const;
  void SetSwatch(Color c);
  // The colour the car is given (the swatch; the window tint takes its opacity from a slider).
  virtual Color Chosen() const { return Swatch(); }
  virtual void ShowOnCar(Customizeation_V3& car);
  // Price 0: stops only for a negative balance, which is written back unchanged otherwise.
  bool PayNothing();
  std::string Key(const std::string& suffix) const;
  const std::string& colorSuffix() const { return colorSuffix_; }

 private:
  std::string colorSuffix_, coloredSuffix_;
  Color default_;
  Apply apply_;
};

class BodyColorPurchase : public ColorPurchase {
 public:
  Ref<ui::Slider> SliderReflect;
  Ref<ui::Button> Cube0, Cube1;
  int32_t CubeInx = 0;

  BodyColorPurchase()
      : ColorPurchase(DATA::Option_BodyColor, DATA::Option_BodyColored, Color::White(),
                      &Customizeation_V3::ChangeBodyColor) {}
  void Start() override;
  void CurrentItemChosed() override;
  void BuySelected() override;

 protected:
  void ShowOnCar(Customizeation_V3& car) override;
};
class RimColorPurchase : public ColorPurchase {
 public:
  RimColorPurchase()
      : ColorPurchase(DATA::Option_RimColor, DATA::Option_RimColored, Color::White(),
                      &Customizeation_V3::ChangeRimColor) {}
};
class SpoilerColorPurchase : public ColorPurchase {
 public:
  SpoilerColorPurchase()
      : ColorPurchase(DATA::Option_SpoilerColor, DATA::Option_SpoilerColored, Color::White(),
                      &Customizeation_V3::ChangeSpoilerColor) {}
};
class InteriorColorPurchase : public ColorPurchase {
 public:
  InteriorColorPurchase()
      : ColorPurchase(DATA::Option_InteriorColor, DATA::Option_InteriorColored, {0.5f, 0.5f, 0.5f, 1},
                      &Customizeation_V3::ChangeDashboardColor) {}
};
class WindowColorPurchase : public ColorPurchase {
 public:
  Ref<ui::Slider> WindowFade;  // the tint's opacity

  WindowColorPurchase()
      : ColorPurchase(DATA::Option_WindowColor, DATA::Option_WindowColored, {0, 0, 0, 0.5f},
                      &Customizeation_V3::ChangeWindowColor) {}
  void CurrentItemChosed() override;

 protected:
  Color Chosen() const override;
};
class HeadLightColorPurchase : public ColorPurchase {
 public:
  HeadLightColorPurchase()
      : ColorPurchase(DATA::Option_HeadLightColor, DATA::Option_HeadLightColored, Color::White(),
                      &Customizeation_V3::ChangeHeadLightColor) {}
};
class NeonLightColorPurchase : public ColorPurchase {
 public:
  NeonLightColorPurchase()
      : ColorPurchase(DATA::Option_NeonColor, DATA::Option_NeonColored, {0, 0, 0, 1},
                      &Customizeation_V3::ChangeNeonLightColor) {}
};
class DecalColorPurchase : public ColorPurchase {
 public:
  DecalColorPurchase()
      : ColorPurchase(DATA::Option_DecalsColor, DATA::Option_DecalsColored, Color::White(),
                      &Customizeation_V3::ChangeDecalsColor) {}
};
class DoodzaColorPurchase : public ColorPurchase {
 public:
  DoodzaColorPurchase()
      : ColorPurchase(DATA::Option_DoodzaColor, DATA::Option_DoodzaColored, Color::White(),
                      &Customizeation_V3::ChangeDoodzaParticleColor) {}
};

// ------------------------------------------------------------------------------------- suspension

class SuspensionPurchase : public Component, public ShopItem {
 public:
  Ref<TuningHandler> CarSelection;
  Ref<ui::Button> BuyOption;
  Ref<ui::Slider> FrontSuspension, RearSuspension, FrontCamber, RearCamber;
  Ref<ui::Button> ResetBtn;

  void Start() override;
  void Update() override;
  void CurrentItemChosed();
  void UpdateUI() {}
  // Back to the stock heights and no camber; nothing is stored.
  void ResetSliders();
  void BuySelected() override;

 private:
  void ShowOnCar();
};

// -------------------------------------------------------------------------------------- smoke kit

class InstallDoodzaPurchase : public Component, public ShopItem {
 public:
  Ref<TuningHandler> CarSelection;
  Ref<ui::Button> BuyOption;
  Ref<GameObject> TextInstalled;  // shown once the kit is installed
  int32_t index = 0;              // the kit this item sells, set in the scene
  std::vector<std::string> Prices;

  void Start() override;
  void CurrentItemChosed();
  void UpdateUI();
  void BuySelected() override;

 private:
  std::string Key(const std::string& suffix) const;
};

}  // namespace velorand::game
