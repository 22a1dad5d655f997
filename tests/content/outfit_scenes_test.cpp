/*
 * Picks an outfit in one scene by clicking its buttons, then loads a second scene and checks that
 * the character there wears the same. The first figure is read through its hat and mask arrays,
 * where the active object is the one worn, and through its material colours. The second scene has
 * a Player_Customize of its own, so the choice has to reach it through stored data.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/scene_registry.h"
#include "game/customization/player_customize.h"
#include "game/shell/data.h"
#include "platform/engine/game_object.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/event_system.h"
#include "support/ui_clicks.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

using velorand::testing::ClickObject;

// The outfit chosen in the garage's character view is worn there at once, and by the walking
// character when the city is built.
class OutfitScenesTest : public velorand::testing::WorldTest {
 protected:
  OutfitScenesTest() {
    RegisterScenes(world.scenes());
    world.System<ui::EventSystem>().readInput = false;
  }
  void Open(const char* scene) {
    world.scenes().LoadScene(scene);
    Step(1, 0.0f);
    Step(2);
  }
  static int Shown(const std::vector<Ref<GameObject>>& all) {
    // -1 stands for nothing shown. A second active object turns the index into -2 and further ones
    // leave it there, because only -1 is ever replaced by an index.
    int shown = -1;
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] && all[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;  // -2: more than one
  }

  // Stored colours go through text, good to about a millionth.
  static bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f &&
           std::abs(a.a - b.a) < 1e-5f;
  }

  prefs::PreferenceStore store;
};

TEST_F(OutfitScenesTest, TheGarageDressesTheCharacterAndTheCityShowsTheSameOutfit) {
  Open("Garage");
  auto* garageFigure = world.FindObjectOfType<game::Player_Customize>();
  ASSERT_NE(garageFigure, nullptr);
  EXPECT_EQ(garageFigure->HATsArray.size(), 7u);
  EXPECT_EQ(garageFigure->MASKsArray.size(), 8u);
  EXPECT_EQ(Shown(garageFigure->HATsArray), 0);
  EXPECT_EQ(garageFigure->TopMaterial->color(), Color::White());

  ASSERT_TRUE(ClickObject(world, "Character"));
  Step(2);
  // Three steps forward take the hat from 0 to 3. Three steps back from mask 0 wrap round the 8
  // masks: 7, 6, 5.
  for (const char* button :
       {"HatNext", "HatNext", "HatNext", "MaskPrev", "MaskPrev", "MaskPrev", "TopColorRed"}) {
    ASSERT_TRUE(ClickObject(world, button));
    Step(1);
  }
  Step(1);
  EXPECT_EQ(Shown(garageFigure->HATsArray), 3);
  EXPECT_EQ(Shown(garageFigure->MASKsArray), 5);
  const Color red = garageFigure->TopMaterial->color();
  EXPECT_GT(red.r, 0.7f);
  EXPECT_LT(red.g, 0.2f);
  EXPECT_TRUE(Near(game::DATA::GetColor("Player_TopColor"), red));

  Open("City_v2");
  auto* walker = world.FindObjectOfType<game::Player_Customize>();
  ASSERT_NE(walker, nullptr);
  EXPECT_NE(walker->gameObject().name, "PlayerFigure") << "the city's own character";
  EXPECT_EQ(Shown(walker->HATsArray), 3);
  EXPECT_EQ(Shown(walker->MASKsArray), 5);
  EXPECT_TRUE(Near(walker->TopMaterial->color(), red));
  // No trouser colour was clicked, so the red of the top must not spill over.
  EXPECT_EQ(walker->PantMaterial->color(), Color::White());
}

}  // namespace
}  // namespace velorand::content
