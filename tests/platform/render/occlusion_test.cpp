// Occluders hide moving things behind them; contact shadows stand in for the crowd's shadows.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/contact_shadow.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/occluder.h"
#include "support/world_fixture.h"

namespace velorand::render {
namespace {

// A target counts as hidden only if the whole of its box is covered, so a box that is partly
// visible must still be drawn. Bounds take a centre and half sizes, unlike the full sizes given to
// meshes and occluders further down.
TEST(OcclusionTest, ABoxIsHiddenOnlyWhenEveryLineOfSightCrossesTheBlock) {
  const Bounds block{{0, 10, 20}, {10, 10, 5}};  // 20 m wide, 20 m tall, 10 m deep, 15..25 m ahead
  const Vector3 eye{0, 1.5f, 0};
  // The front face sets the shadow's edge: a line from the eye meets it while |x|/z is at most
  // 10/15, about 0.667. The box centred at x 27 spans 25 to 29; its near corners give 25/38 =
  // 0.658, covered, and 29/38 = 0.763, clear, so it is not hidden. The box at x 30 starts at 29/42
  // = 0.69, wholly clear.
  const struct {
    const char* name;
    Bounds target;
    bool hidden;
  } cases[] = {
      {"right behind it", {{0, 1, 40}, {1, 1, 2}}, true},
      {"behind it, off to one side but in its shadow", {{6, 1, 40}, {1, 1, 2}}, true},
      {"beside it", {{30, 1, 40}, {1, 1, 2}}, false},
      {"half out of its shadow", {{27, 1, 40}, {2, 1, 2}}, false},
      {"in front of it", {{0, 1, 10}, {1, 1, 2}}, false},
      {"behind it, above its shadow", {{0, 50, 30}, {1, 1, 1}}, false},
      {"inside it", {{0, 5, 20}, {1, 1, 1}}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HiddenBehind(eye, c.target, block), c.hidden) << c.name;
  // Every line from this eye starts within the block, so a crossing test alone would report the
  // target hidden; the expected answer is false.
  EXPECT_FALSE(HiddenBehind({0, 5, 20}, {{0, 1, 40}, {1, 1, 1}}, block)) << "an eye inside hides nothing";
}

// The camera stands where the first test has its eye, so the same shadow edge applies to the world
// tests.
class OcclusionWorldTest : public testing::WorldTest {
 protected:
  OcclusionWorldTest() {
    GameObject& eye = world.CreateObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({0, 1.5f, 0});
    eye.AddComponent<Camera>().farClipPlane = 500;
  }
  MeshRenderer& Box(const char* name, Vector3 at, Vector3 size, bool isStatic = false) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<MeshRenderer>(meshes::Box(size), material);
    r.isStatic = isStatic;
    return r;
  }
  // Items are recognised by mesh pointer, since all boxes share one material. This works only
  // while each renderer under test has a mesh of its own.
  bool Drawn(const Frame& frame, const MeshRenderer& r) {
    for (const DrawItem& d : frame.passes[0].opaque)
      if (d.mesh == r.mesh.get()) return true;
    return false;
  }
  MaterialPtr material = Material::Colored(Color::Red());
};

TEST_F(OcclusionWorldTest, CarsBehindABlockAreNotDrawnAndThoseBesideItAre) {
  MeshRenderer& block = Box("Block", {0, 10, 20}, {20, 20, 10}, true);
  // The occluder's size is set apart from the mesh and must be kept equal to it by hand.
  block.gameObject().AddComponent<Occluder>().size = {20, 20, 10};
  MeshRenderer& behind = Box("Behind", {0, 1, 40}, {2, 1.5f, 4.5f});
  // Its nearest edge to the shadow is x 31 at z 42.25, a ratio of 0.73, so it lies clear of the
  // block.
  MeshRenderer& beside = Box("Beside", {32, 1, 40}, {2, 1.5f, 4.5f});
  MeshRenderer& wall = Box("StaticBehind", {0, 1, 45}, {2, 1.5f, 4.5f}, true);
  Step();
  Frame frame;
  Graphics& graphics = world.System<Graphics>();
  graphics.BuildFrame(frame);
  EXPECT_TRUE(Drawn(frame, block));
  EXPECT_FALSE(Drawn(frame, behind));
  EXPECT_TRUE(Drawn(frame, beside));
  EXPECT_TRUE(Drawn(frame, wall)) << "only moving things are tested";
  // The block taken away (a scene change, a pool): nothing is hidden any more.
  block.gameObject().SetActive(false);
  // No Step comes between, so BuildFrame itself must notice that the block is inactive.
  graphics.BuildFrame(frame);
  EXPECT_TRUE(Drawn(frame, behind));
}

TEST_F(OcclusionWorldTest, TheCrowdCastsContactShadowsInOneDrawAndStaysOutOfTheSunsMap) {
  Graphics& graphics = world.System<Graphics>();
  graphics.SetQualityLevel(5);
  GameObject& sun = world.CreateObject("Sun");
  sun.transform().SetEulerAngles({50, 30, 0});
  auto& light = sun.AddComponent<Light>();
  light.type = LightType::kDirectional;
  light.shadows = true;
  MeshRenderer& player = Box("PlayerCar", {0, 1, 12}, {2, 1.5f, 4.5f});
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 6; ++i) {
    GameObject& person = world.CreateObject("Person");
    person.transform().SetPosition({-6.0f + 2.5f * i, 0, 20});
    // The body has to remain the person's first child, because the caster count below finds its
    // mesh through GetChild(0).
    GameObject& body = world.CreateObject("Body", &person.transform());
    body.transform().SetLocalPosition({0, 0.9f, 0});
    body.AddComponent<MeshRenderer>(meshes::Box({0.5f, 1.8f, 0.3f}), material);
    CastContactShadow(person, 0.8f, 0.8f);
    crowd.push_back(&person);
  }
  Step();
  Frame frame;
  graphics.BuildFrame(frame);
  // Without a shadow map, an empty caster list would give the crowd's expected zero for the wrong
  // reason.
  ASSERT_GT(frame.shadow.mapSize, 0);
  int crowdCasters = 0, playerCasters = 0;
  for (const DrawItem& d : frame.shadow.casters) {
    if (d.mesh == player.mesh.get()) ++playerCasters;
    for (GameObject* p : crowd)
      if (d.mesh == p->transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>()->mesh.get())
        ++crowdCasters;
  }
  EXPECT_EQ(crowdCasters, 0);
  EXPECT_EQ(playerCasters, 1) << "the player's car keeps its real shadow";
  const std::vector<DrawItem>& seeThrough = frame.passes[0].transparent;
  ASSERT_FALSE(seeThrough.empty());
  EXPECT_EQ(seeThrough[0].mesh->triangleCount(), 12u) << "six patches of two triangles in one draw";
  // Without the sun's shadows there are no patches either: they belong to the shadows' cost.
  light.shadows = false;
  // The same Frame is filled again, so the patches of the earlier build must be gone from it too.
  graphics.BuildFrame(frame);
  EXPECT_TRUE(frame.passes[0].transparent.empty());
}

}  // namespace
}  // namespace velorand::render
