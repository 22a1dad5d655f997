// The shared purchase-confirmation dialog: "Do you want to apply this <item>?", with yes and no.
// Each purchase is named ("Buy_Car", "Buy_Ring", ...); yes runs that purchase's BuySelected.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/world.h"
#include "platform/ui/graphic.h"

namespace velorand::game {

class CarSelectionV3;

// What a shop item offers the dialog.
class ShopItem {
 public:
  virtual ~ShopItem() = default;
  virtual void BuySelected() = 0;
};

class ConfirmPurchaseItem : public Component {
 public:
  static inline Ref<ConfirmPurchaseItem> Instance;

  Ref<GameObject> Dialog;
  std::string SN;  // the purchase being confirmed
  Ref<ui::Label> YouWant;
  std::string output;  // the last question built
  Ref<velorand::game::CarSelectionV3> CarSelection;
  // The shop items, each a component that is also a ShopItem.
  Ref<Component> RingPurchaseScript, SpoilerPurchaseScript, FarmoonCoverPurchaseScript, PelakPurchaseScript,
      HornPurchaseScript, BodyColorPurchaseScript, RimColorPurchaseScript, SpoilerColorPurchaseScript,
      InteriorColorPurchaseScript, WindowColorPurchaseScript, SuspensionPurchaseScript,
      HeadLightColorPurchaseScript, HeadLightTimerPurchaseScript, DecalPurchaseScript,
      DecalColorPurchaseScript, EgzozPurchaseScript, BehindWindowPurchaseScript, BokselBandPurchaseScript,
      HoodPurchaseScript, RoofPurchaseScript, PolicyLightPurchaseScript, PolicySirenPurchaseScript,
      NeonLightPurchaseScript, GhabPelakPurchaseScript, InstallDoodzaPurchaseScript,
      DoodzaColorPurchaseScript, EmojiPurchaseScript, AvizAynehPurchaseScript;

  void Awake() override { Instance = this; }

  void Show(std::string_view ScriptName);
  void Confirm();
  void Cancel();

  // The pre-shaped word a purchase name puts into the question, or null for a name not in the table.
  static const char* CategoryWord(std::string_view scriptName);
};

}  // namespace velorand::game
