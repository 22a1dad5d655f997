/*
 * Edits a licence plate as eight glyph indices, num1 to num8, reached by slot number through small
 * lookup helpers. Loading reads them from the selected car's keys and draws them on the panel and
 * the car; a press changes one index in memory and redraws it in both places. The glyphs are
 * stored only by BuySelected, so a load before that drops the edits. The plates' on/off switch is
 * stored at each press instead.
 */
#include "game/customization/plate_items.h"

#include "game/shell/data.h"

namespace velorand::game {

namespace {

std::string PlateKey(int slot) {
  return DATA::CAR + DATA::Car_Selected() + DATA::Option_Pelak + std::to_string(slot);
}

}  // namespace

// The slot must be 1 to 8, as nothing checks it. The result refers to the member itself, so
// assigning to it changes the plate.
int32_t& PelakPurchase::Glyph(int slot) {
  int32_t* glyphs[8] = {&num1, &num2, &num3, &num4, &num5, &num6, &num7, &num8};
  return *glyphs[slot - 1];
}

Ref<ui::Image>& PelakPurchase::ImageOf(int slot) {
  Ref<ui::Image>* images[8] = {&img1, &img2, &img3, &img4, &img5, &img6, &img7, &img8};
  return *images[slot - 1];
}

Ref<ui::Button>& PelakPurchase::ButtonOf(int slot) {
  Ref<ui::Button>* buttons[8] = {&Button1, &Button2, &Button3, &Button4,
                                 &Button5, &Button6, &Button7, &Button8};
  return *buttons[slot - 1];
}

void PelakPurchase::Start() {
  CurrentItemChosed();
  auto self = Ref<PelakPurchase>(this);
  if (BuyOption)
    BuyOption->onClick.AddListener([self] {
      if (self) self->BuySelected();
    });
  for (int slot = 1; slot <= 8; ++slot)
    if (ButtonOf(slot))
      ButtonOf(slot)->onClick.AddListener([self, slot] {
        if (self) self->PressSlot(slot);
      });
  CurrentItemChosed();
}

void PelakPurchase::ChangePelakNumbers(int index, ui::Image* image) {
  // An index without a picture leaves the image as it was.
  if (image && index >= 0 && index < static_cast<int>(PelakNumbers.size()))
    image->sprite = PelakNumbers[index];
}

void PelakPurchase::ChangePelakAlphabets(int index, ui::Image* image) {
  if (image && index >= 0 && index < static_cast<int>(PelakAlphabets.size()))
    image->sprite = PelakAlphabets[index];
}

void PelakPurchase::ShowDigitsOnCar() {
  // num3 is left out because slot 3 is the letter, so the car's third digit argument is slot 4.
  if (Customizeation_V3* car = CarSelection ? CarSelection->Applier() : nullptr)
    car->ChangePelakNumbers(num1, num2, num4, num5, num6, num7, num8);
}

void PelakPurchase::CurrentItemChosed() {
  for (int slot = 1; slot <= 8; ++slot)
    Glyph(slot) = DATA::GetInt(PlateKey(slot));
  for (int slot = 1; slot <= 8; ++slot) {
    if (slot == 3)
      ChangePelakAlphabets(num3, ImageOf(3).get());
    else
      ChangePelakNumbers(Glyph(slot), ImageOf(slot).get());
  }
  ShowDigitsOnCar();
  if (Customizeation_V3* car = CarSelection ? CarSelection->Applier() : nullptr)
    car->ChangePelakAlphabets(num3);
}

void PelakPurchase::PressSlot(int slot) {
  int32_t& glyph = Glyph(slot);
  if (slot == 3) {
    // Letters run 0 to 14, so 14 is followed by 0; digits below wrap after 9.
    glyph = glyph >= kLetters - 1 ? 0 : glyph + 1;
    ChangePelakAlphabets(glyph, ImageOf(3).get());
    if (Customizeation_V3* car = CarSelection ? CarSelection->Applier() : nullptr)
      car->ChangePelakAlphabets(glyph);
    return;
  }
  glyph = glyph >= kDigits - 1 ? 0 : glyph + 1;
  ChangePelakNumbers(glyph, ImageOf(slot).get());
  ShowDigitsOnCar();
}

void PelakPurchase::BuySelected() {
  const int bank = DATA::GetInt("Bank");
  if (bank < 0) return;
  DATA::SetInt("Bank", bank);
  for (int slot = 1; slot <= 8; ++slot)
    DATA::SetInt(PlateKey(slot), Glyph(slot));
}

void GhabPelakPurchase::Start() {
  WireButtons();
  if (ActivePelak)
    ActivePelak->onClick.AddListener([self = Ref<GhabPelakPurchase>(this)] {
      if (self) self->TogglePlates();
    });
  CurrentItemChosed();
}

void GhabPelakPurchase::TogglePlates() {
  const std::string key = DATA::CAR + DATA::Car_Selected() + DATA::Option_ActivePelak;
  // The stored value means hidden: 0 shows the plates, and a press then stores 1 and hides them.
  const int hidden = DATA::GetInt(key) != 0 ? 0 : 1;
  DATA::SetInt(key, hidden);
  if (Customizeation_V3* car = Applier()) car->ActiveAndDecativePelak(hidden);
}

}  // namespace velorand::game
