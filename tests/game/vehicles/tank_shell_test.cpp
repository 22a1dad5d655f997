// The tank in its yard, firing its cannon at the crates 50 m in front of it.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/tank_gallery_scene.h"
#include "game/character/third_person_controller.h"
#include "game/city/breakables.h"
#include "game/vehicles/tank_particle_destroyer.h"
#include "game/vehicles/tank_shell_damage.h"
#include "platform/engine/game_object.h"
#include "platform/packages/tank/tank_gun_controller.h"
#include "platform/prefs/preference_store.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

class TankShellTest : public testing::WorldTest {
 protected:
  TankShellTest() {
    content::BuildTankYard(world);
    Step(2, 0.02f);
    gun = world.FindObjectOfType<tank::TankGunController>();
  }

  bool Broken(int crate) {
    GameObject* o = world.Find("Crate" + std::to_string(crate));
    return !o || o->GetComponent<DestroyCityObjects>()->broken();
  }

  prefs::PreferenceStore store;
  tank::TankGunController* gun = nullptr;
};

TEST_F(TankShellTest, AShellBreaksTheCrateItIsAimedAt50MetresAwayAndWhatIsNearIt) {
  ASSERT_TRUE(gun);
  // Aimed by hand at the middle crate's face, not by the camera.
  gun->aim = nullptr;
  gun->aimPoint = {0, 0.7f, content::kTankYardCrateDistance - 0.7f};
  gun->hasAimPoint = true;
  Step(3 * 50, 0.02f);
  ASSERT_TRUE(gun->onTarget());
  int blasts = 0;
  gun->onShellExploded.AddListener([&](Vector3) { ++blasts; });
  ASSERT_TRUE(gun->Fire());
  Step(50, 0.02f);
  ASSERT_EQ(blasts, 1);
  // Crates 0..4 stand 4 m apart with the middle one (2) aimed at; 5 sits on top of the middle one.
  const bool expected[] = {false, true, true, true, false, true};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Broken(i), expected[i]) << "crate " << i;

  // The blast's effects go after their time.
  auto* blast = world.FindObjectOfType<TankShellDamage>();
  ASSERT_TRUE(blast);
  EXPECT_EQ(blast->victims(), 4);
  Ref<GameObject> effect = &blast->gameObject();
  Step(5 * 50, 0.02f);
  EXPECT_FALSE(effect);
}

class TankBlastTest : public testing::WorldTest {
 protected:
  prefs::PreferenceStore store;
};

TEST_F(TankBlastTest, TheWalkingCharacterIsHurtLessFurtherOutAndNotWhileItsControllerIsOff) {
  struct Case {
    float distance;
    bool walking;
    float health;
  };
  // Radius 6, damage 120 at the centre, falling off linearly.
  for (const Case c : {Case{0, true, -20}, Case{3, true, 40}, Case{5.4f, true, 88}, Case{6.5f, true, 100},
                       Case{1, false, 100}}) {
    SCOPED_TRACE(c.distance);
    auto& character = world.CreateObject("Character").AddComponent<ThirdPersonController>();
    character.transform().SetPosition({c.distance, 0, 0});
    character.SetEnabled(c.walking);
    Step();
    GameObject& blast = world.CreateObject("Blast");
    auto& damage = blast.AddComponent<TankShellDamage>();
    damage.Radius = 6;
    damage.Damage = 120;
    Step();
    EXPECT_NEAR(character.Health, c.health, 0.05f);
    EXPECT_EQ(damage.victims(), c.health < 100 ? 1 : 0);
    world.Destroy(blast);
    world.Destroy(character.gameObject());
    Step();
  }
}

}  // namespace
}  // namespace velorand::game
