/*
 * Drives the customization panel from one table of categories, each row joining a list button, a
 * panel, a shop item and the way the category opens. No "current category" is stored: whether one
 * is open is read from which panel is active, so code that shows or hides a category panel changes
 * what the handler reports. Enter prepares the car and shows one panel, and Back undoes that,
 * using two flags Enter leaves behind for interior categories and head lights. Close ends the
 * whole session, so leaving from inside a category takes Back first and Close second.
 */
#include "game/customization/tuning_handler.h"

#include "game/city/doodza_button.h"
#include "game/city/horn.h"
#include "game/city/light_bar.h"
#include "game/customization/light_siren_items.h"
#include "game/customization/model_parts.h"
#include "game/customization/plate_items.h"
#include "game/customization/shop_items.h"
#include "game/shell/data.h"
#include "platform/core/random.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_controller.h"

namespace velorand::game {

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
void Show(const Ref<ui::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

// The item's CurrentItemChosed, if the scene gave the panel that item.
template <class Item>
std::function<void()> Chosen(const Ref<Item>& item) {
  // The item reference is copied into the function when the table is built, and Start's listeners
  // keep those copies, so shop items must be assigned before Start runs. Buttons and panels are
  // held by pointer to the member instead.
  return [item] {
    if (item) item->CurrentItemChosed();
  };
}

}  // namespace

Routine TuningHandler::FindMyCar() {
  // Until this wait ends CarSelection may be unset; Applier then searches the world on each call,
  // so the panel can be used straight away.
  co_await Seconds(2);
  CarSelection = world().FindObjectOfType<Customizeation_V3>();
}

Customizeation_V3* TuningHandler::Applier() {
  if (CarSelection && CarSelection->gameObject().activeInHierarchy()) return CarSelection.get();
  return world().FindObjectOfType<Customizeation_V3>();
}

// Null when there is no applier or its object carries no controller, so callers test the result
// each time.
car::CarController* TuningHandler::Car() {
  Customizeation_V3* look = Applier();
  return look ? look->gameObject().GetComponent<car::CarController>() : nullptr;
}

std::vector<TuningHandler::Category> TuningHandler::Categories() {
  using F = Form;
  using P = Prepare;
  // The table is rebuilt on every call, but its button and panel pointers lead to this handler's
  // own members and stay valid as long as the handler does. The row order matters only where the
  // first active panel is looked for.
  return {
      {"BodyColor", &BodyColor, &BodyColorPanel, F::kStandard, P::kNone, Chosen(BodyColorPurchaseScript)},
      {"Ring", &Ring, &RingPanel, F::kStandard, P::kNone, Chosen(RingPurchaseScript)},
      {"Spoiler", &Spoiler, &SpoilerPanel, F::kStandard, P::kNone, Chosen(SpoilerPurchaseScript)},
      {"FarmoonCover", &FarmoonCover, &FarmoonCoverPanel, F::kInterior, P::kNone,
       Chosen(FarmoonCoverPurchaseScript)},
      {"Pelak", &Pelak, &PelakPanel, F::kStandard, P::kNone, Chosen(PelakPurchaseScript)},
      {"Horn", &Horn, &HornPanel, F::kStandard, P::kNone, Chosen(HornPurchaseScript)},
      {"RimColor", &RimColor, &RimColorPanel, F::kStandard, P::kNone, Chosen(RimColorPurchaseScript)},
      {"SpoilerColor", &SpoilerColor, &SpoilerColorPanel, F::kStandard, P::kNone,
       Chosen(SpoilerColorPurchaseScript)},
      {"InteriorColor", &InteriorColor, &InteriorColorPanel, F::kInterior, P::kNone,
       Chosen(InteriorColorPurchaseScript)},
      {"WindowColor", &WindowColor, &WindowColorPanel, F::kStandard, P::kNone,
       Chosen(WindowColorPurchaseScript)},
      {"Suspension", &Suspension, &SuspensionPanel, F::kStandard, P::kNone, Chosen(SuspensionPurchaseScript)},
      {"HeadLightColor", &HeadLightColor, &HeadLightColorPanel, F::kStandard, P::kHeadLights,
       Chosen(HeadLightColorPurchaseScript)},
      {"HeadLightTimer", &HeadLightTimer, &HeadLightTimerPanel, F::kStandard, P::kHeadLights,
       Chosen(HeadLightTimerPurchaseScript)},
      {"Decal", &Decal, &DecalPanel, F::kStandard, P::kNone, Chosen(DecalPurchaseScript)},
      {"DecalColor", &DecalColor, &DecalColorPanel, F::kStandard, P::kNone, Chosen(DecalColorPurchaseScript)},
      {"Egzoz", &Egzoz, &EgzozPanel, F::kStandard, P::kEngine, Chosen(EgzozPurchaseScript)},
      {"BehindWindow", &BehindWindow, &BehindWindowPanel, F::kStandard, P::kNone,
       Chosen(BehindWindowPurchaseScript)},
      {"BokselBand", &BokselBand, &BokselBandPanel, F::kStandard, P::kNone, Chosen(BokselBandPurchaseScript)},
      {"Hood", &Hood, &HoodPanel, F::kStandard, P::kNone, Chosen(HoodPurchaseScript)},
      {"Roof", &Roof, &RoofPanel, F::kStandard, P::kNone, Chosen(RoofPurchaseScript)},
      {"PolicyLight", &PolicyLight, &PolicyLightPanel, F::kStandard, P::kNone,
       Chosen(PolicyLightPurchaseScript)},
      {"PolicySiren", &PolicySiren, &PolicySirenPanel, F::kStandard, P::kNone,
       Chosen(PolicySirenPurchaseScript)},
      {"NeonLight", &NeonLight, &NeonLightPanel, F::kStandard, P::kNone, Chosen(NeonLightPurchaseScript)},
      {"GhabPelak", &GhabPelak, &GhabPelakPanel, F::kStandard, P::kNone, Chosen(GhabPelakPurchaseScript)},
      {"InstallDoodza", &InstallDoodza, &InstallDoodzaPanel, F::kStandard, P::kSmoke,
       Chosen(InstallDoodzaPurchaseScript)},
      {"DoodzaColor", &DoodzaColor, &DoodzaColorPanel, F::kStandard, P::kSmoke,
       Chosen(DoodzaColorPurchaseScript)},
      {"EmojiDashboard", &EmojiDashboard, &EmojiDashboardPanel, F::kInterior, P::kNone,
       Chosen(EmojiPurchaseScript)},
      {"AvizAyneh", &AvizAyneh, &AvizAynehPanel, F::kInterior, P::kNone, Chosen(AvizAynehPurchaseScript)},
  };
}

void TuningHandler::Start() {
  StartRoutine(FindMyCar());
  if (!EnterExitUi) EnterExitUi = world().FindObjectOfType<car::CharacterUiCanvas>();
  if (CustomizeButton) CustomizeButton->onClick.AddListener(*this, [this] { Open(); });
  if (CloseCustomizeButton) CloseCustomizeButton->onClick.AddListener(*this, [this] { Close(); });
  if (BackToButtons) BackToButtons->onClick.AddListener(*this, [this] { Back(); });
  // Each listener keeps its own copy of the row, because the vector being looped over is gone once
  // the loop ends.
  for (const Category& c : Categories())
    if (*c.button) (*c.button)->onClick.AddListener(*this, [this, c] { Enter(c); });
}

// A decal colour needs a decal: the button is enabled only if the selected car's saved decal
// option is not 0. Open and Back both call this, so a decal bought in its category unlocks the
// colour on return to the list.
void TuningHandler::SetDecalColorInteractable() {
  if (DecalColor)
    DecalColor->SetInteractable(DATA::GetInt(DATA::CAR + DATA::Car_Selected() + DATA::Option_Decals) != 0);
}

void TuningHandler::SetModelPartsInteractable() {
  // Goes by the saved car number. The roof shares the spoiler's flag, so a model without spoilers
  // has three buttons shut by that one value.
  const ModelParts parts = PartsOfModel(DATA::GetInt("CAR_Selected"));
  for (const Ref<ui::Button>* b : {&Spoiler, &SpoilerColor, &Roof})
    if (*b) (*b)->SetInteractable(parts.spoiler);
  if (Egzoz) Egzoz->SetInteractable(parts.exhaust);
}

void TuningHandler::DeactivateFlares() {
  if (PolicyLightPurchaseScript)
    PolicyLightPurchaseScript->DeactiveAllFlaresWhenInGarageBackToCustomization();
}

void TuningHandler::Open() {
  SetDecalColorInteractable();
  SetModelPartsInteractable();
  DeactivateFlares();
  // Enter and Back toggle the head lights instead of setting them, so they need a known state to
  // start from. Without this, a car arriving with its lights on would have them switched off by
  // entering a head-light category.
  if (car::CarController* car = Car()) car->SetHeadLights(false);
  for (const std::string& name : HiddenWhileOpen)
    if (GameObject* o = world().Find(name); o && o->activeSelf()) {
      o->SetActive(false);
      // Only objects that were active are recorded, so Close does not reveal something that was
      // already hidden. Calling Open twice records nothing twice, since the first call left them
      // inactive.
      hiddenByOpen_.emplace_back(o);
    }
  Show(CustomizePanel, true);
  if (CustomizePanel) CustomizePanel->transform().SetAsLastSibling();  // over the rest of the screen
  if (EnterExitUi) EnterExitUi->IsReadyToCustomiseation = true;
  Show(DrivingControls, false);
}

// Leaves category panels, the smoke and the head-light flag alone; those belong to Back.
void TuningHandler::Close() {
  // Given back first: the smoke, horn and light-bar buttons then decide for themselves.
  for (const Ref<GameObject>& o : hiddenByOpen_)
    Show(o, true);
  // Emptied so that a later Close does not show objects hidden by an earlier session.
  hiddenByOpen_.clear();
  if (Doodzaa) Doodzaa->Call_From_TuningHandler();
  if (Hornn) Hornn->Call_From_TuningHandler();
  if (Hornn1) Hornn1->Call_From_TuningHandler();
  if (PolicyLightmanagerr) PolicyLightmanagerr->Call_From_TuningHandler();
  Show(CustomizePanel, false);
  if (EnterExitUi) EnterExitUi->IsReadyToCustomiseation = false;
  Show(DrivingControls, true);
}

void TuningHandler::Enter(const Category& category) {
  Customizeation_V3* look = Applier();
  if (category.prepare == Prepare::kSmoke && look && look->Doodza) look->Doodza->Play();
  if (category.prepare == Prepare::kHeadLights)
    if (car::CarController* car = Car()) car->ToggleHeadLights();
  // Interior categories get their back button 0.1 s late through this routine, while standard ones
  // show it at once further down.
  if (category.form == Form::kInterior) StartRoutine(ActiveAndDeactiveBackToButtons());
  category.chosen();
  if (category.form == Form::kInterior) isInterior = true;
  // Tells Back that one toggle is outstanding, so it toggles a second time only after a head-light
  // category.
  if (category.prepare == Prepare::kHeadLights) isHeadLightOn = true;
  Show(*category.panel, true);
  Show(CustomizeButtons, false);
  if (category.form == Form::kStandard) Show(BackToButtons, true);
  Show(BackToGarage, false);
  if (category.prepare == Prepare::kEngine)
    if (car::CarController* car = Car()) car->StartEngine();
}

void TuningHandler::Back() {
  // Reapplies the saved options, which drops anything tried on but not bought. It comes before the
  // panels are hidden, while the category is still open.
  if (Customizeation_V3* look = Applier()) look->UpdateAll(DATA::GetInt("CAR_Selected"));
  SetDecalColorInteractable();
  DeactivateFlares();
  if (Customizeation_V3* look = Applier(); look && look->Doodza) look->Doodza->Stop();
  if (isHeadLightOn) {
    if (car::CarController* car = Car()) car->ToggleHeadLights();
    isHeadLightOn = false;
  }
  DeActiveAllPanels();
}

// Tests each panel's own active flag, not its parents', so a category still counts as open when
// something above it has been hidden. Leave relies on this to restore the look after the whole
// panel has gone.
bool TuningHandler::CategoryOpen() {
  for (const Category& c : Categories())
    if (*c.panel && (*c.panel)->activeSelf()) return true;
  return false;
}

std::string TuningHandler::OpenCategoryName() {
  for (const Category& c : Categories())
    if (*c.panel && (*c.panel)->activeSelf()) return c.name;
  return {};
}

void TuningHandler::Leave() {
  if (CategoryOpen()) Back();
  Close();
}

void TuningHandler::StepBack() {
  if (CategoryOpen()) {
    Back();
  } else {
    Close();
  }
}

// Hides all the category panels without asking which was open, so it also works when none is.
void TuningHandler::DeActiveAllPanels() {
  for (const Category& c : Categories())
    Show(*c.panel, false);
  Show(CustomizeButtons, true);
  Show(BackToButtons, false);
  if (!isInterior) {
    Show(BackToGarage, true);
  } else {
    // The list was shown a few lines above; this routine hides it again and brings it back with
    // the garage button after 0.1 s. The flag is cleared at once because the routine does not read
    // it.
    StartRoutine(ActiveAndDeactiveBackToGarage());
    isInterior = false;
  }
}

Routine TuningHandler::ActiveAndDeactiveBackToButtons() {
  Show(BackToButtons, false);
  co_await Seconds(kNavigationDelay);
  Show(BackToButtons, true);
}

Routine TuningHandler::ActiveAndDeactiveBackToGarage() {
  Show(BackToGarage, false);
  Show(CustomizeButtons, false);
  co_await Seconds(kNavigationDelay);
  Show(BackToGarage, true);
  Show(CustomizeButtons, true);
}

// Alternates on each call: the first shows bar 1 or 2, the next passes 0 to remove it, the one
// after draws again.
void TuningHandler::ActiveRandomBar() {
  Customizeation_V3* look = Applier();
  if (isBarActivate) {
    isBarActivate = false;
    if (look) look->ActiveCargoBars(0);
  } else {
    isBarActivate = true;
    if (look) look->ActiveCargoBars(Random::RangeInclusive(1, 2));
  }
}

// This numbering is separate from the category table: 1 is the head-light colour, which is twelfth
// there, and the licence-plate frame between underglow and smoke kit has no number. Keep the
// numbers fixed, since callers pass them as plain integers.
ShopItem* TuningHandler::AdItem(int index) {
  switch (index) {
    case 1:
      return HeadLightColorPurchaseScript.get();
    case 2:
      return HeadLightTimerPurchaseScript.get();
    case 3:
      return DecalPurchaseScript.get();
    case 4:
      return DecalColorPurchaseScript.get();
    case 5:
      return EgzozPurchaseScript.get();
    case 6:
      return BehindWindowPurchaseScript.get();
    case 7:
      return BokselBandPurchaseScript.get();
    case 8:
      return HoodPurchaseScript.get();
    case 9:
      return RoofPurchaseScript.get();
    case 10:
      return PolicyLightPurchaseScript.get();
    case 11:
      return PolicySirenPurchaseScript.get();
    case 12:
      return NeonLightPurchaseScript.get();
    case 13:
      return InstallDoodzaPurchaseScript.get();
    case 14:
      return DoodzaColorPurchaseScript.get();
    case 15:
      return EmojiPurchaseScript.get();
    case 16:
      return AvizAynehPurchaseScript.get();
    default:
      return nullptr;
  }
}

void TuningHandler::DeactiveCustomizeLock(int index) {
  ShopItem* item = AdItem(index);
  if (!item) return;
  // The item's own purchase runs, so it is owned and saved exactly as a bought one; the balance it
  // is paid from covers any price and is put back as it was afterwards: the ad paid.
  const int32_t bank = DATA::GetInt("Bank");
  // 1 << 30 is 1,073,741,824, the largest power of two a signed 32-bit balance can hold.
  DATA::SetInt("Bank", 1 << 30);
  item->BuySelected();
  // Restored whether or not the purchase went through. A balance of 5,000 reads 5,000 again,
  // provided BuySelected takes its payment before it returns.
  DATA::SetInt("Bank", bank);
}

}  // namespace velorand::game
