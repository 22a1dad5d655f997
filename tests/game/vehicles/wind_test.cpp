/*
 * Checks the wind component through what it writes to "_WindDirection" on two shared materials.
 * Each test makes a wind, steps the world and reads the materials back. A marker written by hand
 * shows whether a later frame wrote again.
 */
#include "game/vehicles/wind.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "support/world_fixture.h"

namespace velorand::testing {
namespace {

using game::Wind;

class WindTest : public WorldTest {
 protected:
  Wind& MakeWind(Vector3 euler, float factor = 1) {
    GameObject& o = world.CreateObject("Wind");
    o.transform().SetRotation(Quaternion::Euler(euler));
    auto& wind = o.AddComponent<Wind>();
    wind.Factor = factor;
    wind.animatedMaterials = {leaves, flag};
    return wind;
  }
  // No wind can produce this value, because y and w are written as 0.
  static constexpr Vector4 kMarker{7, 7, 7, 7};

  render::MaterialPtr leaves = render::Material::Colored(Color::White());
  render::MaterialPtr flag = render::Material::Colored(Color::White());
};

// Only the horizontal part of the facing counts: tilted 60 degrees down, cos 60 = 0.5 is left on
// z, and straight up or down leaves nothing, whatever the factor.
TEST_F(WindTest, TheVectorIsTheLevelShareOfTheFacingTimesTheFactor) {
  struct Case {
    const char* name;
    Vector3 euler;
    float factor;
    Vector4 wanted;
  } cases[] = {
      {"north", {0, 0, 0}, 1, {0, 0, 1, 0}},
      {"east, twice as strong", {0, 90, 0}, 2, {2, 0, 0, 0}},
      {"tilted 60 degrees down", {60, 0, 0}, 1, {0, 0, 0.5f, 0}},
      {"straight down", {90, 0, 0}, 3, {0, 0, 0, 0}},
      {"straight up", {-90, 45, 0}, 3, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Wind& wind = MakeWind(c.euler, c.factor);
    Step(1);
    for (const render::MaterialPtr& m : {leaves, flag}) {
      const Vector4 v = m->GetVector("_WindDirection");
      EXPECT_NEAR(v.x, c.wanted.x, 1e-4f) << c.name;
      EXPECT_EQ(v.y, 0) << c.name;
      EXPECT_NEAR(v.z, c.wanted.z, 1e-4f) << c.name;
      EXPECT_EQ(v.w, 0) << c.name;
    }
    // Both materials are shared between cases, so the old wind goes before the next one writes.
    world.Destroy(wind.gameObject());
    Step(1);
  }
}

TEST_F(WindTest, AWindNeverTurnedWritesOnceAndATurnWritesAgain) {
  Wind& wind = MakeWind({0, 90, 0});
  Step(1);
  ASSERT_NEAR(leaves->GetVector("_WindDirection").x, 1, 1e-4f);
  // Marked: a later write would overwrite the mark.
  leaves->SetVector("_WindDirection", kMarker);
  Step(20);
  EXPECT_EQ(leaves->GetVector("_WindDirection"), kMarker) << "an unturned wind does nothing more";

  // A turn of 0.05 degrees stays below the threshold, so the marker must survive.
  wind.transform().SetRotation(Quaternion::Euler(0, 90.05f, 0));  // too little to count
  Step(1);
  EXPECT_EQ(leaves->GetVector("_WindDirection"), kMarker);

  wind.transform().SetRotation(Quaternion::Euler(0, 180, 0));
  Step(1);
  EXPECT_NEAR(leaves->GetVector("_WindDirection").z, -1, 1e-4f);
}

TEST_F(WindTest, AWindWithoutMaterialsDoesNothing) {
  Wind& wind = MakeWind({0, 0, 0});
  wind.animatedMaterials.clear();
  Step(3);
  // All zeros is not a rotation, so this shows that no rotation was ever recorded.
  EXPECT_EQ(wind.prevRotation, Quaternion(0, 0, 0, 0));
  EXPECT_FALSE(leaves->HasProperty("_WindDirection"));
}

}  // namespace
}  // namespace velorand::testing
