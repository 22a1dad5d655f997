#include <gtest/gtest.h>

#include "content/prefabs/car_catalogue.h"
#include "content/prefabs/car_detail_levels.h"
#include "content/prefabs/police_car_prefab.h"
#include "content/prefabs/traffic_prefabs.h"
#include "game/city/npc_car_function.h"
#include "platform/packages/car/car_builder.h"
#include "platform/packages/car/car_controller.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"
#include "platform/render/contact_shadow.h"
#include "platform/render/lod_group.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

// The car's levels as the renderer's LodGroup holds them, walked by distance at the default field
// of view: a band round each edge (a tenth of the car's height on screen each way) keeps the level.
TEST(CarDetailLevelsTest, ChoosesByDistanceWithABandRoundEachEdge) {
  const struct {
    int current;
    float distance;
    int chosen;
  } cases[] = {
      {0, 10, 0}, {0, 26, 0}, {0, 28, 1}, {1, 24, 1},  {1, 22, 0}, {1, 88, 1},
      {1, 90, 2}, {2, 74, 2}, {2, 72, 1}, {0, 500, 2}, {2, 1, 0},  {-3, 30, 1},
  };
  const float size = 4.5f;
  const std::vector<float> heights = {render::LodGroup::HeightAt(size, kCarSimpleFrom),
                                      render::LodGroup::HeightAt(size, kCarFarFrom), 0};
  for (const auto& c : cases)
    EXPECT_EQ(
        render::LodGroup::Choose(heights, c.current, render::LodGroup::HeightAt(size, c.distance), 0.1f),
        c.chosen)
        << "from " << c.current << " at " << c.distance << " m";
}

class CarDetailLevelsWorldTest : public testing::WorldTest {
 protected:
  prefs::PreferenceStore store;
};

TEST_F(CarDetailLevelsWorldTest, ATrafficCarShowsOneLevelAtATimeAndItsWreckAlone) {
  GameObject& eye = world.CreateObject("Camera");
  eye.tag = "MainCamera";
  eye.AddComponent<render::Camera>();
  TemplateRef prefab = MakeTrafficCarPrefab(CityModels()[0], "Traffic0");
  car::CarController* car = car::SpawnCar(*prefab, {0, 0.1f, 0}, Quaternion::Identity());
  ASSERT_NE(car, nullptr);
  auto* levels = car->gameObject().GetComponent<CarDetailLevels>();
  ASSERT_NE(levels, nullptr);
  Transform* visuals = car->transform().Find("Visuals");
  ASSERT_TRUE(visuals && levels->simple && levels->far);
  GameObject* full = &visuals->gameObject();
  ASSERT_EQ(levels->wheels.size(), 4u);
  auto shows = [&](int level) {
    EXPECT_EQ(full->activeSelf(), level == 0);
    for (const Ref<GameObject>& w : levels->wheels)
      EXPECT_EQ(w->activeSelf(), level == 0);
    EXPECT_EQ(levels->simple->activeSelf(), level == 1);
    EXPECT_EQ(levels->far->activeSelf(), level == 2);
  };
  // The simpler levels wear the body's colour, which the look applier chose at random.
  Step(2);
  auto colourOf = [](Transform* t) {
    return t->gameObject().GetComponent<render::MeshRenderer>()->material()->color();
  };
  const Color body = colourOf(car->transform().Find("Visuals/BodyMesh"));
  EXPECT_EQ(colourOf(levels->simple->transform().Find("Paint")), body);
  EXPECT_EQ(colourOf(levels->far->transform().Find("Paint")), body);

  const struct {
    float distance;
    int level;
  } walk[] = {{5, 0}, {40, 1}, {24, 1}, {15, 0}, {200, 2}, {50, 1}, {5, 0}};
  for (const auto& step : walk) {
    eye.transform().SetPosition(car->transform().position() + Vector3{0, 1, -step.distance});
    Step(2);
    SCOPED_TRACE(step.distance);
    shows(step.level);
  }

  // Taken back into the traffic's pool at the simple level and out again, where the hit receiver
  // shows the body: still one level at a time.
  eye.transform().SetPosition(car->transform().position() + Vector3{0, 1, -40});
  Step(2);
  car->gameObject().SetActive(false);
  car->gameObject().SetActive(true);
  Step(2);
  shows(1);

  // Wrecked out at the simple level: the wreck alone, then the full body again once put right.
  eye.transform().SetPosition(car->transform().position() + Vector3{0, 1, -40});
  Step(2);
  auto* hits = car->gameObject().GetComponent<game::Npc_Car_Function>();
  hits->DestroyWithBulletTank();
  Step(2);
  EXPECT_FALSE(full->activeSelf());
  EXPECT_FALSE(levels->simple->activeSelf());
  EXPECT_FALSE(levels->far->activeSelf());
  for (const Ref<GameObject>& d : hits->DestroyedObj)
    EXPECT_TRUE(d->activeSelf());
}

// The street's crowd of cars stays out of the sun's shadow map: a patch on the road stands in.
TEST_F(CarDetailLevelsWorldTest, TrafficAndPoliceCarsCastContactShadowsOnly) {
  TemplateRef traffic = MakeTrafficCarPrefab(CityModels()[0], "Traffic0");
  TemplateRef police = MakePoliceCarPrefab(StreetGrid{});
  for (const TemplateRef& prefab : {traffic, police}) {
    car::CarController* car = car::SpawnCar(*prefab, {0, 0.1f, 0}, Quaternion::Identity());
    ASSERT_NE(car, nullptr);
    SCOPED_TRACE(car->gameObject().name);
    EXPECT_NE(car->gameObject().GetComponent<render::ContactShadow>(), nullptr);
    int casting = 0;
    for (const render::MeshRenderer* r :
         car->gameObject().GetComponentsInChildren<render::MeshRenderer>(true))
      if (r->castShadows) ++casting;
    EXPECT_EQ(casting, 0);
    EXPECT_NE(car->gameObject().GetComponent<render::LodGroup>(), nullptr) << "drawn simpler far off";
    world.Destroy(car->gameObject());
    Step();
  }
}

}  // namespace
}  // namespace velorand::content
