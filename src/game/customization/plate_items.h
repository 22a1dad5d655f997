// The licence plate editor: the plate number composed glyph by glyph (PelakPurchase) and the plate
// design with the plates' on/off switch (GhabPelakPurchase). A plate is eight glyph indices, each
// naming a picture: slot 3 is a letter (0..14), the others are digits (0..9). Front and rear plate
// always show the same glyphs.
#pragma once

#include <array>

#include "game/customization/shop_items.h"

namespace velorand::game {

class PelakPurchase : public Component, public ShopItem {
 public:
  static constexpr int kDigits = 10, kLetters = 15;

  Ref<TuningHandler> CarSelection;
  Ref<ui::Button> BuyOption;
  std::vector<render::TexturePtr> PelakNumbers;    // index = digit
  std::vector<render::TexturePtr> PelakAlphabets;  // index = letter
  Ref<ui::Image> img1, img2, img3, img4, img5, img6, img7, img8;
  Ref<ui::Button> Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8;
  int32_t num1 = 0, num2 = 0, num8 = 0, num3 = 0, num4 = 0, num5 = 0, num6 = 0, num7 = 0;

  void Start() override;
  // Loads the stored plate into the panel and onto the car.
  void CurrentItemChosed();
  void UpdateUI() {}
  void BuySelected() override;
  // Puts a glyph picture into one of the panel's images.
  void ChangePelakNumbers(int index, ui::Image* image);
  void ChangePelakAlphabets(int index, ui::Image* image);
  // The slot buttons: the slot's glyph counts forward, wrapping to 0.
  void PressSlot(int slot);

 private:
  int32_t& Glyph(int slot);
  Ref<ui::Image>& ImageOf(int slot);
  Ref<ui::Button>& ButtonOf(int slot);
  void ShowDigitsOnCar();
};

// The plate design (four of them, browsed like any indexed item and saved at once) and the plates'
// on/off switch, which is saved at once and costs nothing.
class GhabPelakPurchase : public IndexedPurchase {
 public:
  Ref<ui::Button> ActivePelak;

  GhabPelakPurchase() : IndexedPurchase(DATA::Option_GhabPelak, 3, &Customizeation_V3::ChangeGhabPelak) {}
  void Start() override;
  void TogglePlates();
};

}  // namespace velorand::game
