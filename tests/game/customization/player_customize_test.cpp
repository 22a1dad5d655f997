/*
 * Tests how a character wears its stored hat, mask and clothes colours, and how the purchase items
 * change them. The character component reads the outfit when it starts, so values are saved first
 * and a frame is stepped before anything is checked. The items find the character in the scene by
 * themselves; a button press or a picked colour then has to reach both the character and the
 * store, with no separate buy step.
 */
#include "game/customization/player_customize.h"

#include <gtest/gtest.h>

#include "game/shell/data.h"
#include "platform/engine/game_object.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui_factory.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

// A character with seven hats, eight masks and its three clothes materials.
class PlayerCustomizeTest : public testing::WorldTest {
 protected:
  Player_Customize& Character() {
    GameObject& root = world.CreateObject("Player");
    auto& outfit = root.AddComponent<Player_Customize>();
    GameObject& hats = world.CreateObject("HATs", &root.transform());
    GameObject& masks = world.CreateObject("MASKs", &root.transform());
    for (int i = 0; i < 7; ++i)
      world.CreateObject("Hat" + std::to_string(i), &hats.transform());
    for (int i = 0; i < 8; ++i)
      world.CreateObject("Mask" + std::to_string(i), &masks.transform());
    // Only the two parents are set here. HATsArray and MASKsArray are filled by the component, so
    // a test must step the world before it reads them.
    outfit.HATs = &hats.transform();
    outfit.MASKs = &masks.transform();
    outfit.TopMaterial = render::Material::Colored(Color::White());
    outfit.PantMaterial = render::Material::Colored(Color::White());
    outfit.ShoeMaterial = render::Material::Colored(Color::White());
    return outfit;
  }
  // Returns the indices of all active entries, so comparing with a list of one proves that the
  // wanted item is on and the rest are off.
  static std::vector<int> Shown(const std::vector<Ref<GameObject>>& all) {
    std::vector<int> shown;
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    return shown;
  }

  prefs::PreferenceStore store;
};

TEST_F(PlayerCustomizeTest, TheStoredOutfitIsWornAndNoColourShowsWhite) {
  struct Case {
    const char* what;
    int hat, mask;
    bool storeColours;
    Color stored, worn;
  };
  // The second and third rows differ in alpha alone: all zeros is treated as no colour and shows
  // white, while black with alpha 1 is a real choice and is kept.
  const Case cases[] = {
      {"nothing stored", 0, 0, false, {}, Color::White()},
      {"(0,0,0,0) stored", 3, 5, true, {0, 0, 0, 0}, Color::White()},
      {"black with alpha 1", 6, 7, true, {0, 0, 0, 1}, {0, 0, 0, 1}},
      {"red", 2, 1, true, {1, 0, 0, 1}, {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    // Each row gets a store of its own, so hat 3 from one row cannot turn up in the next.
    prefs::PreferenceStore fresh;
    // A hat or mask of 0 is not saved at all, so the first row tests missing keys and not stored
    // zeros.
    if (c.hat) DATA::SetInt("Player_Hat", c.hat);
    if (c.mask) DATA::SetInt("Player_Mask", c.mask);
    if (c.storeColours)
      for (const char* key : {"Player_TopColor", "Player_PantColor", "Player_ShoeColor"})
        DATA::SetColor(key, c.stored);
    Player_Customize& outfit = Character();
    Step(1);
    EXPECT_EQ(Shown(outfit.HATsArray), std::vector<int>{c.hat}) << c.what;
    EXPECT_EQ(Shown(outfit.MASKsArray), std::vector<int>{c.mask}) << c.what;
    for (auto& m : {outfit.TopMaterial, outfit.PantMaterial, outfit.ShoeMaterial})
      EXPECT_EQ(m->color(), c.worn) << c.what;
    // Removes this character and runs a frame before the next row builds its own.
    world.Destroy(outfit.gameObject());
    Step(1);
  }
}

TEST_F(PlayerCustomizeTest, HatsAndMasksWrapBothWaysAndEachChoiceIsStoredAtOnce) {
  Player_Customize& outfit = Character();
  GameObject& canvas = ui::CreateCanvas(world, "UI");
  auto item = [&](auto& i) -> auto& {
    i.NextOption = &ui::CreateButton(canvas, "Next", "");
    i.PrevOption = &ui::CreateButton(canvas, "Prev", "");
    i.IndexState = &ui::CreateLabel(canvas, "IndexState", "");
    return i;
  };
  auto& hat = item(world.CreateObject("Hat").AddComponent<HatPurchase>());
  auto& mask = item(world.CreateObject("Mask").AddComponent<MaskPurchase>());
  // Hat 6 is the last of seven, so the very first press of Next has to wrap to 0. The mask has
  // nothing stored and starts at 0.
  DATA::SetInt("Player_Hat", 6);
  Step(1);
  EXPECT_EQ(hat.PlayerCustomScript.get(), &outfit) << "found in the scene";
  struct Press {
    // Hat and mask items share this base class, which lets one table drive both.
    OutfitVariantPurchase* item;
    bool next;
    int index;
  };
  // The presses build on each other: the hat goes from 6 to 0, back to 6, then to 5, and the mask
  // from 0 to 7, to 0, then to 1. Changing the order changes the expected indices.
  for (Press p : {Press{&hat, true, 0}, Press{&hat, false, 6}, Press{&hat, false, 5}, Press{&mask, false, 7},
                  Press{&mask, true, 0}, Press{&mask, true, 1}}) {
    (p.next ? p.item->NextOption : p.item->PrevOption)->Press();
    EXPECT_EQ(p.item->index, p.index) << p.item->key();
    EXPECT_EQ(DATA::GetInt(p.item->key()), p.index);
    // The label counts from 1, so index 6 reads "7".
    EXPECT_EQ(p.item->IndexState->text, std::to_string(p.index + 1));
    auto& shown = p.item == &hat ? outfit.HATsArray : outfit.MASKsArray;
    EXPECT_EQ(Shown(shown), std::vector<int>{p.index});
  }
}

TEST_F(PlayerCustomizeTest, AColourPickedIsWornAndStoredWithoutConfirmation) {
  Player_Customize& outfit = Character();
  GameObject& canvas = ui::CreateCanvas(world, "UI");
  auto& shirt = world.CreateObject("Top").AddComponent<TopColorPurchase>();
  shirt.CUI = &ui::CreateColorPicker(canvas, "Picker");
  shirt.Result = shirt.CUI->result;
  Step(1);
  EXPECT_EQ(shirt.Result->color, Color::White()) << "nothing stored: white";
  // Writing to the picker's result image stands in for a user's pick. The item notices the new
  // colour during the next frame, so the step has to come before the checks.
  shirt.Result->color = {1, 0, 0, 1};
  Step(1);
  EXPECT_EQ(outfit.TopMaterial->color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(DATA::GetColor("Player_TopColor"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(outfit.PantMaterial->color(), Color::White()) << "only the shirt";
}

}  // namespace
}  // namespace velorand::game
