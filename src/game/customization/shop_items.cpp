/*
 * Runs the shop items that preview, price and store options for the selected car. Clicks arrive
 * through Listen, the car is reached through the panel's applier, and every key is built from the
 * selected car at the moment of use. A change of car therefore redirects the keys at once, while
 * the values on show change only when CurrentItemChosed loads them again. Indexed items apply and
 * store on each step; colours and suspension sliders go to the car every frame and are stored on
 * buying.
 */
#include "game/customization/shop_items.h"

#include <functional>
#include <type_traits>

#include "game/shell/data.h"
#include "game/shell/price_text.h"
#include "game/shell/wallet_dialogs.h"

namespace velorand::game {

namespace {

// Binds a button to an operation of `owner`; the click is dropped once the owner is gone.
template <class T>
void Listen(const Ref<ui::Button>& button, T& owner, std::type_identity_t<std::function<void(T&)>> fn) {
  // T is deduced from owner alone: type_identity_t keeps fn out of the deduction, so a generic
  // lambda can convert to the std::function.
  if (button)
    button->onClick.AddListener([self = Ref<T>(&owner), fn] {
      if (self) fn(*self);
    });
}

void SetButtonPrice(const Ref<ui::Button>& button, const std::vector<std::string>& prices, int index) {
  // Nothing ties the length of the price list to the number of variants. A variant without a price
  // leaves the label's text as it was.
  if (!button || index < 0 || index >= static_cast<int>(prices.size())) return;
  if (auto* label = button->gameObject().GetComponentInChildren<ui::Label>(true)) label->text = prices[index];
}

Customizeation_V3* ApplierOf(const Ref<TuningHandler>& panel) {
  return panel ? panel->Applier() : nullptr;
}

std::string CarKey(const std::string& suffix) {
  return DATA::CAR + DATA::Car_Selected() + suffix;
}

}  // namespace

// ---------------------------------------------------------------------------------- indexed items

void IndexedPurchase::Start() {
  // The buttons are wired once here, while CurrentItemChosed may run again for another car without
  // adding listeners.
  WireButtons();
  CurrentItemChosed();
}

void IndexedPurchase::WireButtons() {
  // The calls are virtual, so a click on buy reaches an override such as the one in
  // BokselBandPurchase.
  Listen(NextOption, *this, [](auto& s) { s.Next(); });
  Listen(PrevOption, *this, [](auto& s) { s.Previous(); });
  Listen(BuyOption, *this, [](auto& s) { s.BuySelected(); });
}

Customizeation_V3* IndexedPurchase::Applier() const {
  return ApplierOf(CarSelection);
}

std::string IndexedPurchase::SelectionKey() const {
  return CarKey(suffix_);
}

std::string IndexedPurchase::OwnedKey(int item) const {
  // The item number follows the suffix with no separator: car 3, suffix X and item 12 give
  // CAR_3X12.
  return CarKey(suffix_ + std::to_string(item));
}

void IndexedPurchase::ShowOnCar() {
  if (Customizeation_V3* car = Applier(); car && apply_) (car->*apply_)(index);
}

void IndexedPurchase::CurrentItemChosed() {
  const int stored = DATA::GetInt(SelectionKey());
  // Zero needs no telling apart: whether it was saved or nothing was, variant 0 is shown.
  if (stored != 0) {
    index = stored;
  } else {
    index = 0;
    DATA::SetBool(OwnedKey(0), true);  // the stock variant is always owned
  }
  ShowOnCar();
  UpdateUI();
}

void IndexedPurchase::Next() {
  // With last_ at 32 there are 33 variants; Next on 32 gives 0 and Previous on 0 gives 32.
  index = index >= last_ ? 0 : index + 1;
  ShowOnCar();
  UpdateUI();
}

void IndexedPurchase::Previous() {
  index = index <= 0 ? last_ : index - 1;
  ShowOnCar();
  UpdateUI();
}

void IndexedPurchase::OwnAndPrice() {
  DATA::SetBool(OwnedKey(index), true);
  SetButtonPrice(BuyOption, Prices, index);
}

void IndexedPurchase::UpdateUI() {
  // Has to run before the ownership test below, which reads the flag it sets; that is how browsing
  // alone saves the variant as the car's choice.
  OwnAndPrice();
  if (IndexState) IndexState->text = std::to_string(index + 1);
  if (DATA::GetBool(OwnedKey(index))) {
    if (BuyOption) BuyOption->gameObject().SetActive(false);
    DATA::SetInt(SelectionKey(), index);
  } else if (BuyOption) {
    BuyOption->gameObject().SetActive(true);
  }
}

bool IndexedPurchase::Pay() {
  // Every test stands before the first write, so a bad index, an unreadable price or a low balance
  // leaves the stored data alone. A balance equal to the price is enough: 500 against 500 leaves
  // 0.
  if (index < 0 || index >= static_cast<int>(Prices.size())) return false;
  const std::optional<int32_t> price = ParsePriceText(Prices[index]);
  if (!price) return false;
  const int bank = DATA::GetInt("Bank");
  if (bank < *price) return false;
  DATA::SetInt("Bank", bank - *price);
  DATA::SetBool(OwnedKey(index), true);
  UpdateUI();
  return true;
}

void IndexedPurchase::BuySelected() {
  Pay();
}

void BokselBandPurchase::BuySelected() {
  // Pay runs first and the notice depends on its result, so a refused purchase shows nothing.
  if (Pay() && PurchasedDialog::Instance) PurchasedDialog::Instance->Show();
}

// ----------------------------------------------------------------------------------- colour items

std::string ColorPurchase::Key(const std::string& suffix) const {
  return CarKey(suffix);
}

Color ColorPurchase::Swatch() const {
  if (Result) return Result->color;
  return CUI ? CUI->color() : default_;
}

void ColorPurchase::SetSwatch(Color c) {
  // Both are set so that Swatch gives this colour whichever of the two it reads.
  if (Result) Result->color = c;
  if (CUI) CUI->SetColor(c);
}

void ColorPurchase::Start() {
  Listen(BuyOption, *this, [](auto& s) { s.BuySelected(); });
  CurrentItemChosed();
}

void ColorPurchase::ShowOnCar(Customizeation_V3& car) {
  (car.*apply_)(Chosen());
}

void ColorPurchase::CurrentItemChosed() {
  // A separate flag records that a colour was saved, so a saved black or fully transparent colour
  // is not mistaken for a missing one.
  SetSwatch(DATA::GetBool(Key(coloredSuffix_)) ? DATA::GetColor(Key(colorSuffix_)) : default_);
  if (Customizeation_V3* car = ApplierOf(CarSelection)) ShowOnCar(*car);
}

void ColorPurchase::Update() {
  // Only the car is touched here. A colour that was not bought is dropped when CurrentItemChosed
  // next loads the stored one.
  if (Customizeation_V3* car = ApplierOf(CarSelection)) ShowOnCar(*car);
}

bool ColorPurchase::PayNothing() {
  const int bank = DATA::GetInt("Bank");
  if (bank < 0) return false;
  DATA::SetInt("Bank", bank);
  return true;
}

void ColorPurchase::BuySelected() {
  if (!PayNothing()) return;
  // Flag and colour belong together: CurrentItemChosed ignores the colour while the flag is unset.
  DATA::SetBool(Key(coloredSuffix_), true);
  DATA::SetColor(Key(colorSuffix_), Chosen());
}

void BodyColorPurchase::Start() {
  // A click only changes the index; the car follows at the next Update through ShowOnCar.
  Listen(Cube0, *this, [](auto& s) { s.CubeInx = 0; });
  Listen(Cube1, *this, [](auto& s) { s.CubeInx = 1; });
  ColorPurchase::Start();
}

void BodyColorPurchase::CurrentItemChosed() {
  const float reflect = DATA::GetFloat(Key(DATA::Option_BodyReflectValue));
  // A stored 0 counts as nothing saved and gives 0.3; a stored 0.8 is shown as 0.8.
  if (SliderReflect) SliderReflect->SetValueWithoutNotify(reflect == 0 ? 0.3f : reflect);
  CubeInx = DATA::GetInt(Key(DATA::Option_BodyCubeValue));
  // Must come last: the base method ends in ShowOnCar, whose override here reads the slider and
  // CubeInx. Called earlier, it would put the former car's reflection on this one.
  ColorPurchase::CurrentItemChosed();
}

void BodyColorPurchase::ShowOnCar(Customizeation_V3& car) {
  // Replaces the base version, so colour and reflection reach the car together on loading and on
  // every frame.
  car.ChangeBodyColor(Chosen());
  car.ChangeBodyReflect(CubeInx, SliderReflect ? SliderReflect->value() : 0.3f);
}

void BodyColorPurchase::BuySelected() {
  if (!PayNothing()) return;
  DATA::SetBool(Key(DATA::Option_BodyColored), true);
  DATA::SetColor(Key(DATA::Option_BodyColor), Chosen());
  DATA::SetFloat(Key(DATA::Option_BodyReflectValue), SliderReflect ? SliderReflect->value() : 0.3f);
  DATA::SetInt(Key(DATA::Option_BodyCubeValue), CubeInx);
}

void WindowColorPurchase::CurrentItemChosed() {
  if (!DATA::GetBool(Key(DATA::Option_WindowColored))) {
    SetSwatch({0, 0, 0, 0.5f});
    if (WindowFade) WindowFade->SetValueWithoutNotify(0.5f);
  } else {
    SetSwatch(DATA::GetColor(Key(DATA::Option_WindowColor)));
  }
  // The slider has to take the swatch's alpha before the car is shown, because Chosen reads
  // opacity from the slider. A stored alpha of 0.8 sets the slider to 0.8, and the car gets 0.8.
  if (WindowFade) WindowFade->SetValueWithoutNotify(Swatch().a);
  if (Customizeation_V3* car = ApplierOf(CarSelection)) ShowOnCar(*car);
}

Color WindowColorPurchase::Chosen() const {
  Color c = Swatch();
  c.a = WindowFade ? WindowFade->value() : c.a;
  return c;
}

// ------------------------------------------------------------------------------------- suspension

void SuspensionPurchase::Start() {
  Listen(BuyOption, *this, [](auto& s) { s.BuySelected(); });
  Listen(ResetBtn, *this, [](auto& s) { s.ResetSliders(); });
  CurrentItemChosed();
}

void SuspensionPurchase::CurrentItemChosed() {
  // Each slider has its own changed flag, and its stored value counts only when that flag is set.
  // Otherwise it takes the fallback, 0.5 for the heights and 0 for the cambers.
  auto load = [](const Ref<ui::Slider>& slider, const std::string& changed, const std::string& value,
                 float fallback) {
    if (slider)
      slider->SetValueWithoutNotify(DATA::GetBool(CarKey(changed)) ? DATA::GetFloat(CarKey(value))
                                                                   : fallback);
  };
  load(FrontSuspension, DATA::Option_FrontSuspensionChanged, DATA::Option_FrontSuspension, 0.5f);
  load(RearSuspension, DATA::Option_RearSuspensionChanged, DATA::Option_RearSuspension, 0.5f);
  load(FrontCamber, DATA::Option_FrontCamberChanged, DATA::Option_FrontCamber, 0);
  load(RearCamber, DATA::Option_RearCamberChanged, DATA::Option_RearCamber, 0);
  ShowOnCar();
}

void SuspensionPurchase::ShowOnCar() {
  Customizeation_V3* car = ApplierOf(CarSelection);
  if (!car) return;
  if (FrontSuspension) car->ChangeFrontSuspension(FrontSuspension->value());
  if (RearSuspension) car->ChangeRearSuspension(RearSuspension->value());
  if (FrontCamber) car->ChangeFrontCamber(FrontCamber->value());
  if (RearCamber) car->ChangeRearCamber(RearCamber->value());
}

void SuspensionPurchase::Update() {
  ShowOnCar();
}

void SuspensionPurchase::ResetSliders() {
  // The table holds pointers to the members, so the loop moves the real sliders. The car follows
  // at the next Update.
  for (auto [slider, value] : {std::pair{&FrontSuspension, 0.5f},
                               {&RearSuspension, 0.5f},
                               {&FrontCamber, 0.0f},
                               {&RearCamber, 0.0f}})
    if (*slider) (*slider)->SetValueWithoutNotify(value);
}

void SuspensionPurchase::BuySelected() {
  const int bank = DATA::GetInt("Bank");
  if (bank < 0) return;
  DATA::SetInt("Bank", bank);
  // All four flags are set even if one slider was moved, since all four values are stored and
  // loading skips a value without its flag.
  for (const std::string* flag : {&DATA::Option_FrontSuspensionChanged, &DATA::Option_RearSuspensionChanged,
                                  &DATA::Option_FrontCamberChanged, &DATA::Option_RearCamberChanged})
    DATA::SetBool(CarKey(*flag), true);
  auto value = [](const Ref<ui::Slider>& s) { return s ? s->value() : 0.0f; };
  DATA::SetFloat(CarKey(DATA::Option_FrontSuspension), value(FrontSuspension));
  DATA::SetFloat(CarKey(DATA::Option_RearSuspension), value(RearSuspension));
  DATA::SetFloat(CarKey(DATA::Option_FrontCamber), value(FrontCamber));
  DATA::SetFloat(CarKey(DATA::Option_RearCamber), value(RearCamber));
}

// -------------------------------------------------------------------------------------- smoke kit

std::string InstallDoodzaPurchase::Key(const std::string& suffix) const {
  return CarKey(suffix);
}

void InstallDoodzaPurchase::Start() {
  // Only the button is wired; no method of this class calls CurrentItemChosed, so the kit's state
  // has to be requested from outside.
  Listen(BuyOption, *this, [](auto& s) { s.BuySelected(); });
}

void InstallDoodzaPurchase::CurrentItemChosed() {
  if (Customizeation_V3* car = ApplierOf(CarSelection))
    car->ChangeDoodzaParticleColor(DATA::GetBool(Key(DATA::Option_DoodzaColored))
                                       ? DATA::GetColor(Key(DATA::Option_DoodzaColor))
                                       : Color::White());
  UpdateUI();
}

void InstallDoodzaPurchase::UpdateUI() {
  const std::string owned = Key(DATA::Option_InstallDoodza + std::to_string(index));
  DATA::SetBool(owned, true);
  SetButtonPrice(BuyOption, Prices, index);
  const bool installed = DATA::GetBool(owned);
  if (BuyOption) BuyOption->gameObject().SetActive(!installed);
  SetActive(TextInstalled, installed);
  if (installed) DATA::SetInt(Key(DATA::Option_InstallDoodza), index);
}

void InstallDoodzaPurchase::BuySelected() {
  // As in IndexedPurchase::Pay, all tests come before the balance is written, so a refused
  // purchase changes nothing.
  if (index < 0 || index >= static_cast<int>(Prices.size())) return;
  const std::optional<int32_t> price = ParsePriceText(Prices[index]);
  if (!price) return;
  const int bank = DATA::GetInt("Bank");
  if (bank < *price) return;
  DATA::SetInt("Bank", bank - *price);
  DATA::SetBool(Key(DATA::Option_InstallDoodza + std::to_string(index)), true);
  UpdateUI();
}

}  // namespace velorand::game
