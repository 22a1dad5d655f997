/*
 * Runs the garage's car display and shop, its sounds, a separate grid for picking a car, and the
 * balance text. All the cars are spawned once and kept, and browsing only changes which one is
 * active. One index ties together the car, its price, name, logo and ownership entry, so those
 * lists must keep the same order. Changes of car pass through ShowCar, which refreshes the
 * interface, and that refresh saves the car as selected only if it is owned. Looking at an unowned
 * car therefore leaves the saved choice alone until it is bought.
 */
#include "game/garage/car_selection.h"

#include "game/city/city_session.h"
#include "game/city/taq_controller.h"
#include "game/customization/customizeation_v3.h"
#include "game/customization/model_parts.h"
#include "game/shell/data.h"
#include "game/shell/price_text.h"
#include "game/shell/save_value_text.h"
#include "game/shell/wallet_dialogs.h"
#include "platform/audio/synth.h"
#include "platform/core/log.h"
#include "platform/device/number_format.h"
#include "platform/packages/car/car_builder.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preference_store.h"

namespace velorand::game {

namespace {

// Dims a graphic by its alpha alone, so that a coloured icon keeps its colour.
void Tint(const Ref<ui::Graphic>& graphic, float alpha) {
  if (graphic) graphic->color.a = alpha;
}

}  // namespace

// ------------------------------------------------------------------------------------ EffectSounds

void EffectSounds::Start() {
  // The clips are synthesised here, so the play methods stay silent until Start has run.
  click_ = audio::synth::Click(2400, 0.02f, 0.6f);
  newCar_ = audio::synth::TwoToneHorn(523, 784, 0.6f, 0.35f);
  volume_ = DATA::GetFloat("MenuVol");
}

// Changes the volume for later sounds only; the stored setting is not written here.
void EffectSounds::SetVolume(float volume) {
  volume_ = volume;
}

void EffectSounds::ButtonClickPlay() {
  if (Source && click_) Source->PlayOneShot(click_, volume_);
}

void EffectSounds::NewCarPlay() {
  if (Source && newCar_) Source->PlayOneShot(newCar_, volume_);
}

// ---------------------------------------------------------------------------------- CarSelectionV3

void CarSelectionV3::Start() {
  Taq = DATA::GetBool("NissanBar");
  CreateVehicles();
  if (CarShop)
    CarShop->onClick.AddListener(*this, [this] {
      SetActive(DownPanel, false);
      SetActive(CarBuyHandlingPanel, true);
      StartRoutine(ScrollAfterTime());
    });
  if (BackToMainMenu)
    BackToMainMenu->onClick.AddListener(*this, [this] {
      SetActive(DownPanel, true);
      SetActive(CarBuyHandlingPanel, false);
      // Goes back to the saved car, so an unowned car that was only being looked at is dropped on
      // leaving the shop.
      LastActive(DATA::GetInt("CAR_Selected"));
    });
  if (OnOrOffTaq) OnOrOffTaq->onClick.AddListener(*this, [this] { ToggleRoofBar(); });
}

void CarSelectionV3::CreateVehicles() {
  // Without a spawn point the cars stand at the origin, unrotated.
  const Vector3 at = spawnPosition ? spawnPosition->position() : Vector3{};
  const Quaternion facing = spawnPosition ? spawnPosition->rotation() : Quaternion::Identity();
  for (const TemplateRef& t : spawnableVehicles) {
    car::CarController* c = t ? car::SpawnCar(*t, at, facing) : nullptr;
    if (c) {
      c->gameObject().SetActive(false);
      // The new freezes are added to the constraints the body already has, which would be lost if
      // they were set alone.
      if (Rigidbody* body = c->rigidbody())
        body->SetConstraints(body->constraints() | RigidbodyConstraints::kFreezePositionZ |
                             RigidbodyConstraints::kFreezeRotationZ);
    }
    // A failed spawn is stored as null instead of being skipped. If car 2 were left out, car 3
    // would move to index 2 and show another car's price and ownership.
    _spawnedVehicles.emplace_back(c);
  }
  selectedIndex = DATA::GetInt("CAR_Selected");
  // A saved number outside the list, for instance after the list has been shortened, falls back to
  // the first car.
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(_spawnedVehicles.size())) selectedIndex = 0;
  if (car::CarController* c = Shown()) {
    c->gameObject().SetActive(true);
    if (CameraSwitch) CameraSwitch->InteriorPos = c->hoodCamera;
  }
  if (CarListContiner) {
    CarButtons.clear();
    for (ui::Button* b : CarListContiner->GetComponentsInChildren<ui::Button>(true))
      CarButtons.emplace_back(b);
    // A button's position among the list's children is its car number, so reordering the buttons
    // in the scene changes which car each one shows.
    for (size_t k = 0; k < CarButtons.size(); ++k)
      AddButtonListener(*CarButtons[k], static_cast<int>(k));
    auto labels = CarListContiner->GetComponentsInChildren<ui::Label>(true);
    for (size_t k = 0; k < labels.size() && k < CarNames.size(); ++k)
      labels[k]->text = CarNames[k];
  }
  UpdateUiProperty();
}

void CarSelectionV3::AddButtonListener(ui::Button& button, int index) {
  button.onClick.AddListener(*this, [this, index] { SelectCarFromList(index); });
}

// Null for an index outside the list and for a car that failed to spawn, so callers have to test
// it.
car::CarController* CarSelectionV3::Shown() const {
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(_spawnedVehicles.size())) return nullptr;
  return _spawnedVehicles[selectedIndex].get();
}

// A car without a price entry gets an empty price. The flag hides only the price line; the buy
// text is written either way, and its button is shown or hidden by UpdateUiProperty.
void CarSelectionV3::ShowPrice(bool forSale) {
  const std::string price =
      selectedIndex < static_cast<int>(CarPrices.size()) ? CarPrices[selectedIndex] : std::string();
  if (PriceText) {
    PriceText->gameObject().SetActive(forSale);
    PriceText->text = "قیمت: " + price + " تومان   موجودی شما: " + MoneyText(DATA::GetInt("Bank")) + " تومان";
  }
  if (BuyPriceText) BuyPriceText->text = "خرید " + price;
}

void CarSelectionV3::UpdateUiProperty() {
  for (size_t k = 0; k < CarButtons.size(); ++k) {
    if (!CarButtons[k]) continue;
    if (auto* image = CarButtons[k]->gameObject().GetComponent<ui::Image>())
      image->color = static_cast<int>(k) == selectedIndex ? ListSelectedColor : ListButtonColor;
  }

  // Model restrictions: the categories of parts the car on show cannot take are shut and dimmed.
  const ModelParts parts = PartsOfModel(selectedIndex);
  // Judged by the car on show, which may be unowned and so differ from the saved selection. Roof
  // parts follow the spoiler flag, as in the tuning panel.
  const bool noSpoiler = !parts.spoiler;
  const bool noExhaust = !parts.exhaust;
  const float spoilerAlpha = noSpoiler ? 0.3f : 1.0f, exhaustAlpha = noExhaust ? 0.3f : 1.0f;
  for (auto* g : {&SpoilerImage, &SpoilerText, &SpoilerColorBrush, &SpoilerColorImage, &SpoilerColorText,
                  &RoofImage, &RoofText})
    Tint(*g, spoilerAlpha);
  Tint(EgzozImage, exhaustAlpha);
  Tint(EgzozText, exhaustAlpha);
  for (auto* b : {&SpoilerBtn, &SpoilerColorBtn, &RoofBtn})
    if (*b) (*b)->SetInteractable(!noSpoiler);
  if (EgzozBtn) EgzozBtn->SetInteractable(!noExhaust);
  if (OnOrOffTaq) OnOrOffTaq->gameObject().SetActive(selectedIndex == kRoofBarCar);

  // The upper bound is checked because the logo and name lists may be shorter than the car list;
  // the pictures then stay as they were.
  if (selectedIndex < static_cast<int>(CompanyLogos.size())) {
    if (CompanyLogoIcon) CompanyLogoIcon->sprite = CompanyLogos[selectedIndex];
    if (ImageBlurIcon) ImageBlurIcon->sprite = CompanyLogos[selectedIndex];
  }
  if (selectedIndex < static_cast<int>(CarNames.size())) {
    if (CompanyName) CompanyName->text = CarNames[selectedIndex];
    if (TextBlur) TextBlur->text = CarNames[selectedIndex];
  }
  if (car::CarController* c = Shown()) {
    if (SpeedPerformance) SpeedPerformance->SetValue(c->maxspeed);
    if (SpeedKm) SpeedKm->text = FormatSaveFloat(c->maxspeed, device::DecimalSeparator()) + " Km";
  }

  // Ownership has one entry per car, keyed by the prefix and the index: car 3 uses the prefix
  // followed by "3".
  const bool owned = DATA::GetBool(DATA::CAR + std::to_string(selectedIndex));
  ShowPrice(!owned);
  if (!owned) {
    SetActive(BuyVehicle, true);
    SetActive(CustomizeVehicle, false);
    SetActive(StartGame, false);
    // Returning here keeps an unowned car from reaching the save at the end, which would make it
    // the selected car.
    return;
  }
  SetActive(BuyVehicle, false);
  SetActive(CustomizeVehicle, true);
  SetActive(StartGame, true);
  DATA::SetInt("CAR_Selected", selectedIndex);
}

// The index is set first because Shown, UpdateUiProperty and ApplyLook all read it. It must not be
// negative: the interface code checks only the upper end.
void CarSelectionV3::ShowCar(int index, float height, bool withEffects) {
  selectedIndex = index;
  for (auto& c : _spawnedVehicles)
    if (c) c->gameObject().SetActive(false);
  if (car::CarController* c = Shown()) {
    c->gameObject().SetActive(true);
    if (CameraSwitch) CameraSwitch->InteriorPos = c->hoodCamera;
    Vector3 p = c->transform().position();
    // Only the height changes. Browsing passes 0.2 and a return to the saved car passes 0.
    c->transform().SetPosition({p.x, height, p.z});
  }
  UpdateUiProperty();
  if (withEffects) {
    // The blur stays for 0.6 s and the look is applied after 0.5 s, so the car changes its parts
    // while the blur still covers it. Keep the first time longer than the second.
    StartRoutine(ChangeCarBlurActive());
    StartRoutine(ChangeCarUpdate());
    if (Effects) Effects->ButtonClickPlay();
  } else {
    ApplyLook();
  }
}

void CarSelectionV3::NextVehicle() {
  const int count = static_cast<int>(_spawnedVehicles.size());
  if (count == 0) return;
  // Wraps round: with 5 cars, the one after index 4 is index 0.
  ShowCar(selectedIndex + 1 >= count ? 0 : selectedIndex + 1, 0.2f, true);
}

void CarSelectionV3::PreviousVehicle() {
  const int count = static_cast<int>(_spawnedVehicles.size());
  if (count == 0) return;
  // Wraps the other way: with 5 cars, the one before index 0 is index 4.
  ShowCar(selectedIndex - 1 < 0 ? count - 1 : selectedIndex - 1, 0.2f, true);
}

// A list button beyond the last spawned car shows the first car.
void CarSelectionV3::SelectCarFromList(int inx) {
  ShowCar(inx >= static_cast<int>(_spawnedVehicles.size()) ? 0 : inx, 0.2f, true);
}

// Checks both ends because it is given a stored number, and skips blur and click since the player
// did not pick a car.
void CarSelectionV3::LastActive(int inx) {
  ShowCar(inx >= static_cast<int>(_spawnedVehicles.size()) || inx < 0 ? 0 : inx, 0, false);
}

void CarSelectionV3::ApplyLook() {
  car::CarController* c = Shown();
  if (!c) return;
  if (auto* applier = c->gameObject().GetComponent<Customizeation_V3>()) applier->UpdateAll(selectedIndex);
}

void CarSelectionV3::Purchase() {
  if (selectedIndex >= static_cast<int>(CarPrices.size())) return;
  // Parses the same text the player sees, so the amount charged cannot drift from the amount
  // shown.
  std::optional<int32_t> price = ParsePriceText(CarPrices[selectedIndex]);
  if (!price) {
    log::Error("The price \"" + CarPrices[selectedIndex] + "\" of car " + std::to_string(selectedIndex) +
               " is not a number; nothing bought");
    return;
  }
  const int balance = DATA::GetInt("Bank");
  // An exact balance is enough: 500 against a price of 500 buys the car and leaves 0.
  if (balance < *price) {
    SetActive(NotEnough, true);
    return;
  }
  DATA::SetInt("Bank", balance - *price);
  DATA::SetBool(DATA::CAR + std::to_string(selectedIndex), true);
  // Reads the new ownership entry, so the buy controls give way to customize and start, and the
  // car becomes the saved selection.
  UpdateUiProperty();
  if (Effects) Effects->NewCarPlay();
}

void CarSelectionV3::ToggleRoofBar() {
  // The saved flag and the member change together: with Taq false, true is stored, Taq becomes
  // true and the bar is given true.
  DATA::SetBool("NissanBar", !Taq);
  Taq = !Taq;
  if (kRoofBarCar < static_cast<int>(_spawnedVehicles.size()) && _spawnedVehicles[kRoofBarCar])
    if (auto* bar = _spawnedVehicles[kRoofBarCar]->gameObject().GetComponentInChildren<TaqController>(true))
      bar->Bar(Taq);
}

void CarSelectionV3::SelectVehicle() {
  car::CarController* c = Shown();
  if (!c) return;
  car::CarSceneManager::Instance().RegisterPlayerVehicle(*c);
  c->StartEngine();
  c->canControl = true;
}

// Undoes SelectVehicle and also returns the car to the spawn point, if there is one.
void CarSelectionV3::DeSelectVehicle() {
  car::CarController* c = Shown();
  if (!c) return;
  car::CarSceneManager::Instance().DeRegisterPlayerVehicle();
  if (spawnPosition)
    c->transform().SetPositionAndRotation(spawnPosition->position(), spawnPosition->rotation());
  c->KillEngine();
  c->canControl = false;
  if (Rigidbody* body = c->rigidbody()) {
    body->ResetInertiaTensor();
    // Moving the car does not stop it, so its speed and spin are cleared; otherwise it would carry
    // on from the spawn point as it was driving.
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
}

void CarSelectionV3::ShowDriver(bool shown) {
  car::CarController* c = Shown();
  if (!c) return;
  if (auto* applier = c->gameObject().GetComponent<Customizeation_V3>()) applier->ActiveDriver(shown);
}

Routine CarSelectionV3::ChangeCarBlurActive() {
  SetActive(ChangeCarBlur, true);
  co_await Seconds(0.6f);
  SetActive(ChangeCarBlur, false);
}

Routine CarSelectionV3::ChangeCarUpdate() {
  co_await Seconds(0.5f);
  // Dresses whichever car is on show when the wait ends. If the player moves on after 0.3 s, both
  // pending routines dress the second car.
  ApplyLook();
}

Routine CarSelectionV3::ScrollAfterTime() {
  // The list was once centred on the selected car here; it now keeps the player's scroll position.
  co_await Seconds(0.1f);
}

// --------------------------------------------------------------------------- SelectCarFromGridList

SelectCarFromGridList::SelectCarFromGridList()
    : carModels{"پراید 131 اس ای",
                "پراید 111",
                "پژو روا",
                "پژو 405 جی ال ایکس",
                "پژو 405 اس ال ایکس",
                "پژو 206",
                "پژو 206 آرسی",
                "پژو 207",
                "پژو پارس",
                "پژو پارس ای ال ایکس",
                "رنو ال 90",
                "ایران خودرو دنا",
                "سیتروئن زانتیا",
                "سمند ال ایکس",
                "سمند سورن",
                "سمند سورن ال ایکس",
                "سایپا تیبا",
                "سایپا تیبا 2",
                "نیسان ماکسیما"} {}

void SelectCarFromGridList::Start() {
  if (!gridLayoutGroup || !originalButton) {
    log::Error("GridLayoutGroup یا OriginalButton assign نشده!");
    return;
  }
  for (size_t i = 0; i < carModels.size(); ++i) {
    GameObject& clone = world().Instantiate(*originalButton, &gridLayoutGroup->transform());
    clone.SetActive(true);
    if (auto* label = clone.GetComponentInChildren<ui::Label>(true)) label->text = carModels[i];
    auto* button = clone.GetComponent<ui::Button>();
    // A clone without a button stays in the grid with its label but cannot be chosen.
    if (!button) continue;
    const int index = static_cast<int>(i);
    button->onClick.AddListener(*this, [this, index] { OnButtonClicked(index); });
    createdButtons.emplace_back(button);
  }
  // Laid out once, after all the clones have been added.
  gridLayoutGroup->Rebuild();
}

void SelectCarFromGridList::OnButtonClicked(int index) {
  // Stored before the city starts loading, so the choice is already there for whatever reads it.
  // This key is separate from the garage's selected car.
  prefs::PlayerPrefs::SetInt("CarSelectedByMenu", index);
  if (stopGame) stopGame->LoadCity();
}

}  // namespace velorand::game

namespace velorand::game {

void BankDisplay::Update() {
  // Twice a second is enough for a balance, and keeps a damaged entry from filling the log.
  if (Time::unscaledTime() < nextRead_) return;
  // Counted from this read, not from when it was due: a read at 10.2 s allows the next from 10.7
  // s, and a long frame causes no run of catch-up reads.
  nextRead_ = Time::unscaledTime() + 0.5f;
  if (Text) Text->text = MoneyText(DATA::GetInt("Bank")) + " تومان";
}

}  // namespace velorand::game
