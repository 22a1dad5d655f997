// The customization panel's controller: the list of 28 categories, each opening its panel with the
// shop item that dresses the car, the navigation between list and panels, the car made ready for a
// category (head lights for the light colours, the engine for the exhausts, the smoke for the smoke
// kit) and the saved look put back when the player leaves a category. Closing the panel tells the
// driving screen's gadgets to read their options again. The shop items reach the car's appearance
// applier through it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/customization/customizeation_v3.h"
#include "platform/engine/routine.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

class DoodzaButtonPressHandler;
class ShopItem;
class Horn;
class PolicyLightManager;
class RingPurchase;
class SpoilerPurchase;
class FarmoonCoverPurchase;
class PelakPurchase;
class HornPurchase;
class BodyColorPurchase;
class RimColorPurchase;
class SpoilerColorPurchase;
class InteriorColorPurchase;
class WindowColorPurchase;
class SuspensionPurchase;
class HeadLightColorPurchase;
class HeadLightTimerPurchase;
class DecalPurchase;
class DecalColorPurchase;
class EgzozPurchase;
class BehindWindowPurchase;
class BokselBandPurchase;
class HoodPurchase;
class RoofPurchase;
class PolicyLightPurchase;
class PolicySirenPurchase;
class NeonLightColorPurchase;
class GhabPelakPurchase;
class InstallDoodzaPurchase;
class DoodzaColorPurchase;
class EmojiPurchase;
class AvizAynehPurchase;

class TuningHandler : public Component {
 public:
  Ref<DoodzaButtonPressHandler> Doodzaa;
  Ref<game::Horn> Hornn, Hornn1;
  Ref<PolicyLightManager> PolicyLightmanagerr;
  // The car's enter/exit interface: its flag keeps it from switching the interface while the panel
  // is open.
  Ref<car::CharacterUiCanvas> EnterExitUi;
  Ref<GameObject> DrivingControls;
  // Names of screen objects that would stand beside or under the open panel (the driving screen's
  // top buttons): hidden while it is open and shown again on closing, those that were shown.
  std::vector<std::string> HiddenWhileOpen;
  // The car's appearance applier; found 2 s after start.
  Ref<Customizeation_V3> CarSelection;

  Ref<RingPurchase> RingPurchaseScript;
  Ref<SpoilerPurchase> SpoilerPurchaseScript;
  Ref<FarmoonCoverPurchase> FarmoonCoverPurchaseScript;
  Ref<PelakPurchase> PelakPurchaseScript;
  Ref<HornPurchase> HornPurchaseScript;
  Ref<BodyColorPurchase> BodyColorPurchaseScript;
  Ref<RimColorPurchase> RimColorPurchaseScript;
  Ref<SpoilerColorPurchase> SpoilerColorPurchaseScript;
  Ref<InteriorColorPurchase> InteriorColorPurchaseScript;
  Ref<WindowColorPurchase> WindowColorPurchaseScript;
  Ref<SuspensionPurchase> SuspensionPurchaseScript;
  Ref<HeadLightColorPurchase> HeadLightColorPurchaseScript;
  Ref<HeadLightTimerPurchase> HeadLightTimerPurchaseScript;
  Ref<DecalPurchase> DecalPurchaseScript;
  Ref<DecalColorPurchase> DecalColorPurchaseScript;
  Ref<EgzozPurchase> EgzozPurchaseScript;
  Ref<BehindWindowPurchase> BehindWindowPurchaseScript;
  Ref<BokselBandPurchase> BokselBandPurchaseScript;
  Ref<HoodPurchase> HoodPurchaseScript;
  Ref<RoofPurchase> RoofPurchaseScript;
  Ref<PolicyLightPurchase> PolicyLightPurchaseScript;
  Ref<PolicySirenPurchase> PolicySirenPurchaseScript;
  Ref<NeonLightColorPurchase> NeonLightPurchaseScript;
  Ref<GhabPelakPurchase> GhabPelakPurchaseScript;
  Ref<InstallDoodzaPurchase> InstallDoodzaPurchaseScript;
  Ref<DoodzaColorPurchase> DoodzaColorPurchaseScript;
  Ref<EmojiPurchase> EmojiPurchaseScript;
  Ref<AvizAynehPurchase> AvizAynehPurchaseScript;

  Ref<GameObject> CustomizePanel;
  Ref<ui::Button> CloseCustomizeButton;
  Ref<ui::Button> CustomizeButton;
  Ref<GameObject> CustomizeButtons;  // the category list
  Ref<ui::Button> BackToGarage;      // its action is bound by the scene
  Ref<ui::Button> BackToButtons;

  Ref<ui::Button> BodyColor, Ring, Spoiler, FarmoonCover, Pelak, Horn, RimColor, SpoilerColor, InteriorColor,
      WindowColor, Suspension, HeadLightColor, HeadLightTimer, Decal, DecalColor, Egzoz, BehindWindow,
      BokselBand, Hood, Roof, PolicyLight, PolicySiren, NeonLight, GhabPelak, InstallDoodza, DoodzaColor,
      EmojiDashboard, AvizAyneh;

  Ref<GameObject> RingPanel, SpoilerPanel, FarmoonCoverPanel, PelakPanel, HornPanel, BodyColorPanel,
      RimColorPanel, SpoilerColorPanel, InteriorColorPanel, WindowColorPanel, SuspensionPanel,
      HeadLightColorPanel, HeadLightTimerPanel, DecalPanel, DecalColorPanel, EgzozPanel, BehindWindowPanel,
      BokselBandPanel, HoodPanel, RoofPanel, PolicyLightPanel, PolicySirenPanel, NeonLightPanel,
      GhabPelakPanel, InstallDoodzaPanel, DoodzaColorPanel, EmojiDashboardPanel, AvizAynehPanel;

  bool isBarActivate = false;  // a cargo bar is shown on the car
  bool isInterior = false;     // the open category is an interior one
  bool isHeadLightOn = false;  // the panel switched the head lights on

  static constexpr float kNavigationDelay = 0.1f;
  static constexpr int kCategoryCount = 28;

  void Start() override;
  Routine FindMyCar();

  // The applier the items act on: CarSelection, or while that is unset or hidden (a garage shows one
  // car at a time) the first applier on show.
  Customizeation_V3* Applier();

  void Open();
  void Close();
  void Back();
  // Hides every category panel and returns to the category list.
  void DeActiveAllPanels();
  Routine ActiveAndDeactiveBackToButtons();
  Routine ActiveAndDeactiveBackToGarage();
  // Shows no cargo bar, or one of the two at random.
  void ActiveRandomBar();
  // A rewarded video has started for ad item `index` (1 to 16: head-light colour, head-light timer,
  // decal, decal colour, exhaust, rear-window sticker, bumper part, hood, roof, light bar, siren,
  // underglow, smoke kit, smoke colour, dashboard emoji, mirror pendant): the ad pays for what that
  // category shows, which is saved for the car as a purchase would save it. Other numbers do nothing.
  void DeactiveCustomizeLock(int index);
  // The shop item ad item `index` unlocks, or null.
  ShopItem* AdItem(int index);

  // One category: its list button, its panel, how it opens.
  enum class Form { kStandard, kInterior };
  enum class Prepare { kNone, kSmoke, kEngine, kHeadLights };
  struct Category {
    const char* name;
    Ref<ui::Button>* button;
    Ref<GameObject>* panel;
    Form form;
    Prepare prepare;
    std::function<void()> chosen;  // the item's CurrentItemChosed
  };
  // The 28 categories in the list's order.
  std::vector<Category> Categories();
  void Enter(const Category& category);
  // Back and Close as needed, for ways out that are not the panel's own buttons (the garage's back
  // button hides the panel with the orbit view): the saved look returns and the list opens next time.
  void Leave();
  // One step back, as Escape takes it: out of an open category to the list, or from the list out of
  // the panel.
  void StepBack();
  // The name of the open category, empty on the category list.
  std::string OpenCategoryName();

 private:
  bool CategoryOpen();
  car::CarController* Car();
  void SetDecalColorInteractable();
  // The categories of parts the selected car's model cannot take stay shut, wherever the panel is.
  void SetModelPartsInteractable();
  void DeactivateFlares();
  std::vector<Ref<GameObject>> hiddenByOpen_;
};

}  // namespace velorand::game
