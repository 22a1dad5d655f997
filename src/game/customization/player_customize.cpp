/*
 * Dresses the player's character in the stored outfit and runs the items that change it.
 * Player_Customize shows one hat and one mask by index and paints three clothes materials. The
 * items call it through a member function pointer set by their subclass, so one class serves both
 * variants and another the colours. They write the same keys that Player_Customize::Start reads,
 * which is how a choice reaches the character when it next starts.
 */
#include "game/customization/player_customize.h"

#include "game/shell/data.h"
#include "platform/engine/game_object.h"

namespace velorand::game {

Color OutfitColor(Color stored) {
  // A single part of 0.001 already sums to 1e-6 and is kept. The test below is negated because a
  // comparison with NaN is false.
  float sum = stored.r * stored.r + stored.g * stored.g + stored.b * stored.b + stored.a * stored.a;
  // A NaN sum (a damaged entry) is no colour either.
  if (!(sum >= 1e-10f)) return Color::White();
  return stored;
}

void Player_Customize::BuildArrays() {
  // Called from Start and from both index setters, since an item may choose a hat before this
  // component has started. The lists are built once, so children added later are not seen.
  if (built_) return;
  built_ = true;
  auto children = [](const Ref<Transform>& parent, std::vector<Ref<GameObject>>& out) {
    out.clear();
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i)
      out.push_back(&parent->GetChild(i)->gameObject());
  };
  children(HATs, HATsArray);
  children(MASKs, MASKsArray);
}

void Player_Customize::Start() {
  BuildArrays();
  ChangeTopColor(OutfitColor(DATA::GetColor("Player_TopColor")));
  ChangePantColor(OutfitColor(DATA::GetColor("Player_PantColor")));
  ChangeShoeColor(OutfitColor(DATA::GetColor("Player_ShoeColor")));
  ChangeHATs(DATA::GetInt("Player_Hat"));
  ChangeMASKs(DATA::GetInt("Player_Mask"));
}

void Player_Customize::ShowOnly(const std::vector<Ref<GameObject>>& all, int index) {
  // Visits the whole list, so the former choice need not be remembered. An index outside the list
  // hides everything.
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i]) all[i]->SetActive(static_cast<int>(i) == index);
}

void Player_Customize::ChangeHATs(int index) {
  BuildArrays();
  ShowOnly(HATsArray, index);
}

void Player_Customize::ChangeMASKs(int index) {
  BuildArrays();
  ShowOnly(MASKsArray, index);
}

// The clothes are drawn in white and take their colour from the material.
void Player_Customize::ChangeTopColor(Color c) {
  if (TopMaterial) TopMaterial->SetColor(c);
}
void Player_Customize::ChangePantColor(Color c) {
  if (PantMaterial) PantMaterial->SetColor(c);
}
void Player_Customize::ChangeShoeColor(Color c) {
  if (ShoeMaterial) ShoeMaterial->SetColor(c);
}

Player_Customize* FindCustomize(World& world) {
  return world.FindObjectOfType<Player_Customize>();
}

// ------------------------------------------------------------------------------------ variants

void OutfitVariantPurchase::Start() {
  if (!PlayerCustomScript) PlayerCustomScript = FindCustomize(gameObject().world());
  if (NextOption) NextOption->onClick.AddListener(*this, [this] { Next(); });
  if (PrevOption) PrevOption->onClick.AddListener(*this, [this] { Previous(); });
  // Comes last because showing the stored variant needs the character found above.
  CurrentItemChosed();
}

void OutfitVariantPurchase::Show() {
  if (PlayerCustomScript) ((*PlayerCustomScript).*apply_)(index);
}

void OutfitVariantPurchase::CurrentItemChosed() {
  index = DATA::GetInt(key_);
  // A stored value out of range (a damaged save) shows the first variant and is corrected on the next choice.
  if (index < 0 || index > last_) index = 0;
  Show();
  UpdateUI();
}

void OutfitVariantPurchase::Next() {
  // last_ is the highest index, not a count: with 6, Next goes from 5 to 6 and then to 0.
  index = index >= last_ ? 0 : index + 1;
  Show();
  UpdateUI();
}

void OutfitVariantPurchase::Previous() {
  index = index <= 0 ? last_ : index - 1;
  Show();
  UpdateUI();
}

void OutfitVariantPurchase::UpdateUI() {
  // Loading comes through here too, so the value put in range is stored without a button press.
  DATA::SetInt(key_, index);
  if (IndexState) IndexState->text = std::to_string(index + 1);
}

// ------------------------------------------------------------------------------------ colours

Color OutfitColorPurchase::Swatch() const {
  if (Result) return Result->color;
  return CUI ? CUI->color() : Color::White();
}

void OutfitColorPurchase::Start() {
  if (!PlayerCustomScript) PlayerCustomScript = FindCustomize(gameObject().world());
  CurrentItemChosed();
}

void OutfitColorPurchase::CurrentItemChosed() {
  Color c = OutfitColor(DATA::GetColor(key_));
  // Swatch and picker both take the stored colour, because Update stores whatever Swatch returns.
  if (Result) Result->color = c;
  if (PlayerCustomScript) ((*PlayerCustomScript).*apply_)(c);
  if (CUI) CUI->SetColor(c);
}

void OutfitColorPurchase::Update() {
  Color c = Swatch();
  if (PlayerCustomScript) ((*PlayerCustomScript).*apply_)(c);
  DATA::SetColor(key_, c);
}

}  // namespace velorand::game
