#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/scenes/scene_registry.h"
#include "game/character/third_person_controller.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/packages/tps/camera_rig.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

// The city, headless: out of the car, the character walks from the street onto a pavement.
class CityKerbTest : public velorand::testing::WorldTest {
 protected:
  CityKerbTest() {
    RegisterScenes(world.scenes());
    Input::State().Reset();
    world.scenes().LoadScene("City_v2");
    Step(1, 0.0f);
    RunFor(2.3f);
  }
  ~CityKerbTest() override { Input::State().Reset(); }

  // Frames with the input's edges ended after each, as the game runs them.
  void Frames(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) {
      world.Tick(1.0f / 60);
      Input::State().BeginFrame(1.0f / 60);
    }
  }

  prefs::PreferenceStore store;
};

TEST_F(CityKerbTest, WalkingOrRunningFromTheStreetGoesUpOntoThePavement) {
  auto* manager = world.FindObjectOfType<car::CarEnterExitManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->GetOut());
  Frames(0.5f);
  auto* walker = world.FindObjectOfType<game::ThirdPersonController>();
  auto* rig = world.FindObjectOfType<tps::CameraRig>();
  ASSERT_TRUE(walker && rig);

  // The pavement nearest the character, and the point on the street 2 m off its nearest side.
  const Vector3 start = walker->transform().position();
  GameObject* pavement = nullptr;
  float best = std::numeric_limits<float>::max();
  for (auto& o : world.objects())
    if (o->name == "PavementCollider" && o->activeInHierarchy()) {
      float d = Vector3::Distance(o->transform().position(), start);
      if (d < best) best = d, pavement = o.get();
    }
  ASSERT_NE(pavement, nullptr);
  const Vector3 centre = pavement->transform().position();
  const Vector3 half = pavement->GetComponent<BoxCollider>()->size * 0.5f;
  const float top = centre.y + half.y;

  for (bool run : {false, true}) {
    SCOPED_TRACE(run ? "running" : "walking");
    // Off the west side, facing east towards the kerb, on the street's asphalt.
    const Vector3 from{centre.x - half.x - 2, 0.02f, centre.z};
    walker->PlaceUpright(from, 90);
    rig->SnapBehind();
    Frames(0.5f);
    Input::State().SetKey("W", true);
    if (run) Input::State().SetKey("Left Shift", true);
    Frames(3);
    Input::State().SetKey("W", false);
    Input::State().SetKey("Left Shift", false);
    const Vector3 at = walker->transform().position();
    EXPECT_GT(at.x, centre.x - half.x + 1) << "went on past the kerb";
    EXPECT_NEAR(at.y, top, 0.06f) << "and stands on the pavement";
    EXPECT_FALSE(walker->IsJumping);
    Frames(0.5f);
  }
}

}  // namespace
}  // namespace velorand::content
