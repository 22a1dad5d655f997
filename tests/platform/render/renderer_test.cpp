// The renderer: what it draws headless (culling, batching, counted by the null backend), and one real
// frame under a display, checked on coarse facts of its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/desktop_window.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/static_batching.h"
#include "platform/ui/ui_factory.h"
#include "support/process.h"
#include "support/world_fixture.h"

namespace velorand::render {
namespace {

class RendererTest : public testing::WorldTest {
 protected:
  Camera& AddCamera() {
    GameObject& o = world.CreateObject("Main Camera");
    o.tag = "MainCamera";
    auto& cam = o.AddComponent<Camera>();
    cam.farClipPlane = 500;
    return cam;
  }
  MeshRenderer& AddBox(Vector3 at, MaterialPtr material, Transform* parent = nullptr) {
    GameObject& o = world.CreateObject("Box", parent);
    o.transform().SetPosition(at);
    return o.AddComponent<MeshRenderer>(box, std::move(material));
  }
  const FrameStats& Draw() {
    Step();
    return world.System<Graphics>().lastFrameStats();
  }
  MeshPtr box = meshes::Box({1, 1, 1});
};

TEST_F(RendererTest, DrawsOnlyWhatTheCameraCanSee) {
  struct Case {
    const char* name;
    Vector3 at;
    int quality;
    bool drawn;
    bool orthographic = false;  // a map's top-down view draws all it frames, whatever the quality
  };
  const Case cases[] = {
      {"in front", {0, 0, 10}, 3, true},
      {"behind", {0, 0, -10}, 3, false},
      {"off to the side", {60, 0, 10}, 3, false},
      {"beyond the far plane", {0, 0, 800}, 5, false},
      {"far, at the best quality", {0, 0, 400}, 5, true},
      {"far, at the lowest quality", {0, 0, 400}, 0, false},
      {"far, at the lowest quality, in a map's view", {0, 0, 400}, 0, true, true},
  };
  Camera& camera = AddCamera();
  auto material = Material::Colored(Color::Red());
  for (const Case& c : cases) {
    MeshRenderer& r = AddBox(c.at, material);
    camera.orthographic = c.orthographic;
    world.System<Graphics>().SetQualityLevel(c.quality);
    EXPECT_EQ(Draw().renderersDrawn, c.drawn ? 1 : 0) << c.name;
    world.Destroy(r.gameObject());
    Step();
  }
}

TEST_F(RendererTest, StaticBatchingMergesRenderersThatShareAMaterial) {
  AddCamera();
  world.System<Graphics>().SetQualityLevel(0);  // no shadow pass in the count
  GameObject& street = world.CreateObject("Street");
  auto brick = Material::Colored(Color::Red()), glass = Material::Colored(Color::Blue());
  for (int i = 0; i < 30; ++i)
    AddBox({i * 1.9f + 1, 0, 80}, i % 3 ? brick : glass, &street.transform());  // all in one ground cell
  const int before = Draw().drawCalls;
  BatchingResult result = CombineStatic(street);
  EXPECT_EQ(result.renderersMerged, 30);
  EXPECT_EQ(result.batchesMade, 2);
  const FrameStats& after = Draw();
  EXPECT_EQ(before - after.drawCalls, 28);
  EXPECT_EQ(after.triangles, 30 * static_cast<long>(box->triangleCount()));
}

TEST_F(RendererTest, ParticlesAreBornAtTheQualitysShare) {
  GameObject& o = world.CreateObject("Smoke");
  auto& ps = o.AddComponent<ParticleSystem>();
  ps.settings = ParticleSettings::Smoke();
  ps.settings.emissionRate = 100;
  ps.settings.lifetimeMin = ps.settings.lifetimeMax = 10;
  world.System<Graphics>().SetQualityLevel(5);
  RunFor(1);
  int full = ps.particleCount();
  ps.Stop(true);
  world.System<Graphics>().SetQualityLevel(0);
  ps.Play();
  RunFor(1);
  EXPECT_NEAR(full, 100, 3);
  EXPECT_NEAR(ps.particleCount(), full * QualityLevelInfo(0).particleFactor, 3);
  ps.Stop();
  RunFor(11);
  EXPECT_FALSE(ps.isAlive()) << "stopped systems let their particles die out";
}

// One frame in a real window: a red unlit box in front of a plain sky, a green lit box beside it, and a
// blue interface panel in the corner; then the same scene in front of a cube map.
TEST_F(RendererTest, WindowedFrameShowsTheSceneOverTheSky) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test starts one)";
#if defined(__SANITIZE_ADDRESS__)
  // SDL's D-Bus connection and the software GL driver keep memory until the process ends (the
  // driver is unloaded first, so its blocks cannot even be named); only their leaks are ignored here,
  // the address checks stay on.
  __lsan_disable();
#endif
  auto window = std::make_unique<app::DesktopWindow>(world);
  std::string error;
  ASSERT_TRUE(window->Open(320, 240, error, false)) << error;
  app::DesktopWindow& w = world.InstallSystem<app::DesktopWindow>(std::move(window));

  Graphics& graphics = world.System<Graphics>();
  Environment env;
  env.skyZenith = env.skyHorizon = env.skyGround = {0.2f, 0.4f, 0.8f, 1};
  env.fog = false;
  graphics.ApplyEnvironment(env);
  Camera& cam = AddCamera();
  cam.transform().SetPosition({0, 0, -5});
  GameObject& sun = world.CreateObject("Sun");
  auto& light = sun.AddComponent<Light>();
  light.type = LightType::kDirectional;
  sun.transform().SetEulerAngles({30, 20, 0});
  // Turned a little, so that its edges cross the pixel grid.
  AddBox({0, 0, 0}, Material::Colored(Color::Red(), "Unlit")).transform().SetEulerAngles({0, 0, 12});
  AddBox({1.6f, 0, 0}, Material::Colored(Color::Green()));
  GameObject& canvas = ui::CreateCanvas(world, "Canvas");
  ui::Image& panel = ui::CreateImage(canvas, "Panel", Color::Blue());
  ui::UiRect(panel.gameObject()).Place({0, 0}, {0, 0}, {240, 240});  // 40x40 pixels at this size
  auto near = [](Color c, Color want) {
    return std::fabs(c.r - want.r) < 0.03f && std::fabs(c.g - want.g) < 0.03f &&
           std::fabs(c.b - want.b) < 0.03f;
  };
  // Without anti-aliasing and with four samples a pixel: the same picture, softer edges.
  for (int samples : {0, 4}) {
    graphics.SetAntiAliasing(samples);
    Step(2);
    Image shot;
    ASSERT_TRUE(graphics.CaptureFrame(shot));
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 240);
    Color centre = shot.Pixel(160, 120), corner = shot.Pixel(300, 10), lit = shot.Pixel(160 + 62, 120),
          ui = shot.Pixel(10, 230);
    EXPECT_TRUE(near(centre, Color::Red())) << centre.ToHtml();
    EXPECT_TRUE(near(corner, env.skyZenith)) << corner.ToHtml();
    EXPECT_TRUE(near(ui, Color::Blue())) << ui.ToHtml();
    EXPECT_GT(lit.g, 0.2f) << lit.ToHtml();
    EXPECT_GT(lit.g, 2 * std::max(lit.r, lit.b)) << "a lit green box stays green: " << lit.ToHtml();
    // Along the red box's left edge, blended pixels only when multisampled.
    int blended = 0;
    for (int y = 60; y < 180; ++y)
      for (int x = 100; x < 160; ++x) {
        Color c = shot.Pixel(x, y);
        if (!near(c, Color::Red()) && !near(c, env.skyZenith)) ++blended;
      }
    if (samples) {
      EXPECT_GT(blended, 10) << samples << " samples";
    } else {
      EXPECT_EQ(blended, 0);
    }
  }
  // A cube map behind the scene instead of the sky's colours.
  auto cube = std::make_shared<CubeMap>(4);
  for (auto& face : cube->faces())
    for (size_t i = 0; i + 3 < face.size(); i += 4) {
      face[i] = 230;
      face[i + 1] = 140;
      face[i + 2] = 20;
      face[i + 3] = 255;
    }
  env.skybox = cube;
  graphics.ApplyEnvironment(env);
  Step(1);
  Image boxed;
  ASSERT_TRUE(graphics.CaptureFrame(boxed));
  const Color orange = Color::Rgb(230, 140, 20);
  EXPECT_TRUE(near(boxed.Pixel(300, 10), orange)) << boxed.Pixel(300, 10).ToHtml();
  EXPECT_TRUE(near(boxed.Pixel(160, 120), Color::Red())) << "the scene stays in front of it";
  testing::TempDir dir;
  std::string saveError;
  EXPECT_TRUE(w.SaveScreenshot((dir.path() / "frame.png").string(), saveError)) << saveError;
  EXPECT_GT(std::filesystem::file_size(dir.path() / "frame.png"), 100u);
}

// A scene drawn smaller than the screen is stretched over all of it from one set of offscreen buffers:
// the render scale stepping up and down (as it does while frames are slow) does not make them again,
// and the stretched picture's edges read the scene's own border, not what an earlier, larger frame
// left beyond it in the buffers.
TEST_F(RendererTest, SceneDrawnSmallerKeepsItsBuffersAndShowsOnlyItself) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test starts one)";
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
  auto window = std::make_unique<app::DesktopWindow>(world);
  std::string error;
  ASSERT_TRUE(window->Open(320, 240, error, false)) << error;
  world.InstallSystem<app::DesktopWindow>(std::move(window));
  Graphics& graphics = world.System<Graphics>();
  graphics.SetQualityLevel(4);  // no adaptive resolution: the scale is the one set
  Environment env;
  env.skyZenith = env.skyHorizon = env.skyGround = {0.2f, 0.4f, 0.8f, 1};
  env.fog = false;
  graphics.ApplyEnvironment(env);
  Camera& cam = AddCamera();
  cam.transform().SetPosition({0, 0, -5});
  // Right of and above the middle, so that a frame at 0.9 leaves red just past the corner a frame
  // at 0.5 takes.
  AddBox({0.6f, 0.3f, 0}, Material::Colored(Color::Red(), "Unlit"));

  for (float scale : {0.9f, 0.5f, 0.75f, 0.6f, 0.8f, 0.9f}) {
    graphics.SetRenderScale(scale);
    Step();
  }
  EXPECT_EQ(graphics.lastFrameStats().sceneTargetsMade, 1);

  graphics.SetRenderScale(0.5f);
  Image shot;
  ASSERT_TRUE(graphics.CaptureFrame(shot));
  auto sky = [&](int x, int y) {
    Color c = shot.Pixel(x, y);
    return std::fabs(c.r - env.skyZenith.r) < 0.03f && std::fabs(c.g - env.skyZenith.g) < 0.03f &&
           std::fabs(c.b - env.skyZenith.b) < 0.03f;
  };
  EXPECT_FALSE(sky(183, 100)) << "the box is drawn";
  for (int y = 0; y < 240; y += 4)
    EXPECT_TRUE(sky(319, y)) << "right edge, row " << y << ": " << shot.Pixel(319, y).ToHtml();
  for (int x = 0; x < 320; x += 4)
    EXPECT_TRUE(sky(x, 0)) << "top edge, column " << x << ": " << shot.Pixel(x, 0).ToHtml();
}

}  // namespace
}  // namespace velorand::render
