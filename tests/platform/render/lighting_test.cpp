// Lamps: which draws a lamp lights (by its reach, the nearest few), lamps that light their
// surroundings only at night, and a head-light beam on the road in a real window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/desktop_window.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/render/light_reach.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "support/world_fixture.h"

namespace velorand::render {
namespace {

LightItem Point(Vector3 at, float range) {
  LightItem l;
  l.type = LightType::kPoint;
  l.position = at;
  l.range = range;
  return l;
}

LightItem Spot(Vector3 at, Vector3 direction, float range, float fullAngle) {
  LightItem l = Point(at, range);
  l.type = LightType::kSpot;
  l.direction = direction;
  l.cosOuter = std::cos(fullAngle * 0.5f * kDeg2Rad);
  return l;
}

TEST(LightReachTest, ALampReachesOnlyWhatLiesInItsSphereOrCone) {
  const Bounds box{{0, 0, 0}, {1, 1, 1}};  // a 2 m cube at the origin
  struct Case {
    const char* name;
    LightItem light;
    bool reaches;
  };
  const Case cases[] = {
      {"point light whose sphere touches the box", Point({0, 0, 5.5f}, 5), true},
      {"point light just out of range", Point({0, 0, 6.5f}, 5), false},
      {"point light inside the box", Point({0.5f, 0, 0}, 1), true},
      {"point light out of range across a corner", Point({4, 4, 4}, 5), false},
      {"spot light aimed at the box", Spot({0, 0, -10}, {0, 0, 1}, 15, 30), true},
      {"spot light aimed away from the box", Spot({0, 0, -3}, {0, 0, -1}, 15, 30), false},
      {"spot light passing beside the box", Spot({6, 0, -10}, {0, 0, 1}, 20, 20), false},
      {"spot light whose cone's rim grazes the box", Spot({3, 0, -10}, {0, 0, 1}, 20, 30), true},
      {"spot light aimed at the box from too far", Spot({0, 0, -20}, {0, 0, 1}, 15, 30), false},
      {"street lamp overhead shining down", Spot({0, 7, 0}, {0, -1, 0}, 16, 120), true},
      {"street lamp across the road shining down", Spot({10, 4, 0}, {0, -1, 0}, 16, 90), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LightReaches(c.light, box), c.reaches) << c.name;
}

// Ten lamps round a box at 1..10 m in a shuffled list, and two that do not reach it: a draw that may
// take three gets the three nearest, nearest first, whatever the list's order. A street-sized box
// holds every lamp: it takes those nearest the camera.
TEST(LightReachTest, ADrawTakesTheNearestLampsThatReachIt) {
  const Bounds box{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
  std::vector<LightItem> lights;
  for (int metres = 1; metres <= 10; ++metres)
    lights.push_back(Point({0, 0.5f + metres, 0}, 20));
  lights.push_back(Point({0, 0, 0.6f}, 0.05f));          // near, but its sphere stops short
  lights.push_back(Spot({0, 0, 2}, {0, 0, 1}, 20, 40));  // near, but shining away
  std::vector<int> order(lights.size());
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  std::vector<LightItem> shuffled;
  for (int i : order)
    shuffled.push_back(lights[i]);

  for (int max : {0, 1, 3, kMaxLightsPerDraw}) {
    uint8_t chosen[kMaxLightsPerDraw];
    const int n = ChooseLights(shuffled, box, box.center, max, chosen);
    ASSERT_EQ(n, max) << max;
    for (int k = 0; k < n; ++k)
      EXPECT_EQ(order[chosen[k]], k) << "place " << k << " of " << max;
  }
  uint8_t chosen[kMaxLightsPerDraw];
  EXPECT_EQ(ChooseLights(shuffled, Bounds{{0, -50, 0}, {1, 1, 1}}, box.center, 8, chosen), 0)
      << "a box no lamp reaches";

  const Bounds street{{0, 0, 0}, {200, 20, 200}};
  ASSERT_EQ(ChooseLights(shuffled, street, {0, 9.4f, 0}, 2, chosen), 2);
  EXPECT_EQ(order[chosen[0]], 8) << "the lamp 9 m up, where the camera is";
  EXPECT_EQ(order[chosen[1]], 7);
}

class LightingTest : public testing::WorldTest {
 protected:
  Graphics& graphics() { return world.System<Graphics>(); }
  Camera& AddCamera(Vector3 at, Vector3 lookAt) {
    GameObject& o = world.CreateObject("Main Camera");
    o.tag = "MainCamera";
    o.transform().SetPosition(at);
    o.transform().LookAt(lookAt);
    return o.AddComponent<Camera>();
  }
  MeshRenderer& AddBox(Vector3 at, Vector3 size, MaterialPtr material) {
    GameObject& o = world.CreateObject("Box");
    o.transform().SetPosition(at);
    return o.AddComponent<MeshRenderer>(meshes::Box(size), std::move(material));
  }
  // A real 320x240 window drawn at the renderer's High level.
  void OpenWindow() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();  // the software GL driver keeps memory until the process ends
#endif
    auto window = std::make_unique<app::DesktopWindow>(world);
    std::string error;
    ASSERT_TRUE(window->Open(320, 240, error, false)) << error;
    world.InstallSystem<app::DesktopWindow>(std::move(window));
    graphics().SetQualityLevel(3);
  }
  // The draw of `r` in the last built frame's first pass.
  static const DrawItem* DrawOf(const Frame& frame, const MeshRenderer& r) {
    for (const DrawItem& d : frame.passes.at(0).opaque)
      if (d.mesh == r.mesh.get()) return &d;
    return nullptr;
  }
};

// A police car's flasher beside a wall: by day it lights nothing (no lamp in the frame, no lamp loop
// on the wall), at night it lights the wall; a plain lamp beside it lights the wall either way.
TEST_F(LightingTest, NightOnlyLampsLightTheirSurroundingsOnlyAtNight) {
  AddCamera({0, 2, -10}, {0, 1, 0});
  MeshRenderer& wall = AddBox({0, 1, 0}, {6, 2, 0.2f}, Material::Colored(Color::White()));
  MeshRenderer& far = AddBox({0, 1, 60}, {6, 2, 0.2f}, Material::Colored(Color::White()));
  GameObject& flasher = world.CreateObject("Flasher");
  flasher.transform().SetPosition({1, 1.5f, -1});
  auto& police = flasher.AddComponent<Light>();
  police.range = 14;
  police.nightOnly = true;
  Step();

  struct Case {
    const char* name;
    Environment environment;
    bool plainLampToo;
    int lampsOnWall;
  };
  const Case cases[] = {
      {"by day", Environment::Day(), false, 0},
      {"at night", Environment::Night(), false, 1},
      {"by day with a plain lamp beside", Environment::Day(), true, 1},
      {"at night with a plain lamp beside", Environment::Night(), true, 2},
  };
  GameObject& lamp = world.CreateObject("Lamp");
  lamp.transform().SetPosition({-1, 1.5f, -1});
  lamp.AddComponent<Light>().range = 8;
  for (const Case& c : cases) {
    graphics().ApplyEnvironment(c.environment);
    lamp.SetActive(c.plainLampToo);
    Frame frame;
    graphics().BuildFrame(frame);
    EXPECT_EQ(static_cast<int>(frame.lights.size()), c.lampsOnWall) << c.name;
    const DrawItem* onWall = DrawOf(frame, wall);
    const DrawItem* onFar = DrawOf(frame, far);
    ASSERT_TRUE(onWall && onFar) << c.name;
    EXPECT_EQ(onWall->lightCount, c.lampsOnWall) << c.name;
    EXPECT_EQ(onFar->lightCount, 0) << c.name << ": a wall out of every lamp's reach loops over none";
  }
}

// A lamp far dimmer than the sun (a head light by day) is lost in its light and costs no draw a lamp
// loop; the same lamp under the moon, or in a scene without a sun, lights its surroundings.
TEST_F(LightingTest, ALampLostInTheSunlightLightsNothing) {
  AddCamera({0, 2, -10}, {0, 1, 0});
  MeshRenderer& wall = AddBox({0, 1, 0}, {6, 2, 0.2f}, Material::Colored(Color::White()));
  GameObject& sunObject = world.CreateObject("Sun");
  auto& sun = sunObject.AddComponent<Light>();
  sun.type = LightType::kDirectional;
  GameObject& lamp = world.CreateObject("HeadLight");
  lamp.transform().SetPosition({0, 0.6f, -3});
  auto& beam = lamp.AddComponent<Projector>();
  beam.material = Material::Colored(Color::White(), "Projector/Light");
  beam.farClipPlane = 20;
  struct Case {
    const char* name;
    float sunIntensity;  // 0: no sun
    float lampStrength;  // the beam's "_IntenceVal"
    bool lights;
  };
  const Case cases[] = {
      {"a head light by day", 1.1f, 1, false},
      {"a head light at night", 0.22f, 1, true},
      {"a bright lamp by day", 1.1f, 20, true},
      {"a head light where there is no sun", 0, 1, true},
  };
  for (const Case& c : cases) {
    sunObject.SetActive(c.sunIntensity > 0);
    sun.intensity = c.sunIntensity;
    beam.material->SetFloat(Material::kIntenceVal, c.lampStrength);
    beam.intensityScale = 0.12f;
    Frame frame;
    graphics().BuildFrame(frame);
    EXPECT_EQ(frame.lights.size(), c.lights ? 1u : 0u) << c.name;
    const DrawItem* onWall = DrawOf(frame, wall);
    ASSERT_TRUE(onWall) << c.name;
    EXPECT_EQ(onWall->lightCount, c.lights ? 1 : 0) << c.name;
  }
}

// At night, a head-light beam on a dark road from the chase camera's height: the road ahead of the
// lamp is lit, the road beside it at the same distance is not, and the road behind it is not.
TEST_F(LightingTest, AHeadLightBeamLightsTheRoadAheadMoreThanBeside) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test starts one)";
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  Environment night = Environment::Night();
  night.fog = false;
  graphics().ApplyEnvironment(night);
  Camera& camera = AddCamera({0, 8, -12}, {0, 0, 6});
  AddBox({0, -0.05f, 10}, {40, 0.1f, 40}, Material::Colored(Color::Rgb(58, 60, 64)));
  GameObject& lamp = world.CreateObject("HeadLight");
  lamp.transform().SetPosition({0, 0.6f, 0});
  lamp.transform().SetEulerAngles({8, 0, 0});
  auto& beam = lamp.AddComponent<Projector>();
  beam.material = Material::Colored({1, 0.96f, 0.85f, 1}, "Projector/Light");
  beam.material->SetFloat(Material::kIntenceVal, 20);
  beam.fieldOfView = 55;
  beam.farClipPlane = 40;
  beam.intensityScale = 0.12f;
  Step(2);
  Image shot;
  ASSERT_TRUE(graphics().CaptureFrame(shot));
  auto brightness = [&](Vector3 ground) {
    Vector3 p = camera.WorldToScreenPoint(ground);
    const int x = static_cast<int>(p.x), y = shot.height - 1 - static_cast<int>(p.y);
    EXPECT_TRUE(x >= 0 && x < shot.width && y >= 0 && y < shot.height) << ground.x << ", " << ground.z;
    Color c = shot.Pixel(std::clamp(x, 0, shot.width - 1), std::clamp(y, 0, shot.height - 1));
    return c.r + c.g + c.b;
  };
  const float ahead = brightness({0, 0, 8}), beside = brightness({7, 0, 8}), behind = brightness({0, 0, -3});
  EXPECT_GT(ahead, 0.3f) << "the road ahead is lit";
  EXPECT_GT(ahead, 4 * beside) << ahead << " ahead, " << beside << " beside";
  EXPECT_GT(ahead, 4 * behind) << ahead << " ahead, " << behind << " behind";
}

// The sun's map keeps what never moves in a layer of its own and draws the moving casters over it
// each frame: a box that moves, goes and comes back elsewhere, or stands parked a while and drives
// off, leaves no shadow where it was, and the shadow of what never moves stays whole (under the box's
// old place too).
TEST_F(LightingTest, AMovingShadowLeavesNoTraceWhereItWas) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test starts one)";
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  Environment day = Environment::Day();
  day.fog = false;
  graphics().ApplyEnvironment(day);
  GameObject& sun = world.CreateObject("Sun");
  sun.transform().SetEulerAngles({90, 0, 0});  // straight down: a shadow lies under its caster
  auto& light = sun.AddComponent<Light>();
  light.type = LightType::kDirectional;
  light.shadows = true;
  Camera& camera = AddCamera({0, 14, -12}, {0, 0, 2});
  AddBox({0, -0.05f, 0}, {40, 0.1f, 40}, Material::Colored(Color::Gray())).isStatic = true;
  // A static beam floating across the ground: its shadow is a band along x at z = 6.
  AddBox({0, 3, 6}, {12, 0.2f, 1}, Material::Colored(Color::Gray())).isStatic = true;
  MeshRenderer& box = AddBox({-4, 2, 0}, {1.2f, 0.2f, 1.2f}, Material::Colored(Color::Gray()));
  auto brightness = [&](Vector3 ground) {
    Image shot;
    EXPECT_TRUE(graphics().CaptureFrame(shot));
    Vector3 p = camera.WorldToScreenPoint(ground);
    const int x = std::clamp(static_cast<int>(p.x), 0, shot.width - 1);
    const int y = std::clamp(shot.height - 1 - static_cast<int>(p.y), 0, shot.height - 1);
    Color c = shot.Pixel(x, y);
    return c.r + c.g + c.b;
  };
  const Vector3 first{-4, 0, 0}, second{3, 0, 0}, third{3, 0, 6.5f}, open{-8, 0, -3}, band{-4, 0, 6};
  Step(2);
  const float lit = brightness(open);
  auto shaded = [&](Vector3 at) { return brightness(at) < 0.8f * lit; };
  EXPECT_TRUE(shaded(first)) << "the box's shadow";
  EXPECT_TRUE(shaded(band)) << "the beam's shadow";
  box.transform().SetPosition({3, 2, 0});
  Step(2);
  EXPECT_FALSE(shaded(first)) << "no shadow left where the box was";
  EXPECT_TRUE(shaded(second));
  // Gone for a while, then back under the beam's shadow's edge.
  box.gameObject().SetActive(false);
  Step(2);
  EXPECT_FALSE(shaded(second));
  box.transform().SetPosition({3, 2, 6.5f});
  box.gameObject().SetActive(true);
  Step(2);
  EXPECT_TRUE(shaded(third));
  box.transform().SetPosition({-4, 2, 0});
  Step(2);
  EXPECT_FALSE(shaded(second));
  EXPECT_TRUE(shaded({3, 0, 6})) << "the beam's shadow where the box lay over it";
  EXPECT_TRUE(shaded(band));
  EXPECT_TRUE(shaded(first));
  // Parked long enough to be drawn with what never moves, then off again.
  Step(40);
  EXPECT_TRUE(shaded(first));
  box.transform().SetPosition({3, 2, 0});
  Step(2);
  EXPECT_FALSE(shaded(first)) << "no shadow left where the parked box was";
  EXPECT_TRUE(shaded(second));
  EXPECT_TRUE(shaded(band));
}

}  // namespace
}  // namespace velorand::render
